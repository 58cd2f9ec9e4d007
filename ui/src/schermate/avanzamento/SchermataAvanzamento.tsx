// The progress screen: every leaf task with its current progress, a row
// edit per task typed in the row, Submit for approval with an optional
// attachment, and the history of each task. Rows are virtual: only those in
// view exist, each as tall as it draws.
import { useCallback, useMemo, useState } from "react";
import { PannelloVuoto } from "../../componenti/pezzi";
import { useRigheVirtuali } from "../../componenti/tabella/righeVirtuali";
import { avvisa, mostraErrore } from "../../servizi/stato/avvisi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import type { RigaAvanzamento } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { tariffePerTask } from "./acCalcolato";
import { DialogoStorico } from "./DialogoStorico";
import { argomentiInvio } from "./invio";
import { cambiaCampo, scartaModifica, type ModificaRiga } from "./modificheRighe";
import { NotaOreAc } from "./NotaOreAc";
import { RigaProgresso } from "./RigaProgresso";
import { scegliFileDaAllegare } from "./sceltaFile";
import { allegatoAggiungi, registraAvanzamento } from "./chiamate";

const ALTEZZA_RIGA = 48;

export function SchermataAvanzamento() {
  const percorso = statoProgetto((s) => s.percorso);
  if (!percorso) return <PannelloVuoto>Open or create a project to record progress.</PannelloVuoto>;
  return <Avanzamento percorso={percorso} />;
}

function Avanzamento({ percorso }: { percorso: string }) {
  const { dati: righe } = useDatiComando("avanzamento_elenco", percorso);
  const { dati: risorse } = useDatiComando("risorse_elenco", percorso);
  const { dati: assegnazioni } = useDatiComando("assegnazioni_elenco", percorso);
  const [storico, setStorico] = useState<RigaAvanzamento | null>(null);
  const tariffe = useMemo(
    () => (risorse && assegnazioni ? tariffePerTask(risorse, assegnazioni) : null),
    [risorse, assegnazioni],
  );

  const scegliFile = useCallback(async (riga: RigaAvanzamento) => {
    try {
      const scelto = await scegliFileDaAllegare();
      if (scelto) cambiaCampo(riga, "fileAllegato", scelto);
    } catch (errore) {
      mostraErrore("Attach file", errore);
    }
  }, []);

  const invia = useCallback(
    async (riga: RigaAvanzamento, modifica: ModificaRiga, ac: number | null) => {
      const esito = argomentiInvio(riga.uid, modifica, ac);
      if (!esito.ok) {
        mostraErrore("Progress not recorded", esito.errore);
        return;
      }
      let voceId: number;
      try {
        voceId = await registraAvanzamento(percorso, esito.argomenti);
      } catch (errore) {
        mostraErrore("Progress not recorded", errore);
        return;
      }
      // The proposal stands whatever happens to its attachment. Every list
      // reloads: the day's first proposal adds a status snapshot, which the
      // context bar offers at once.
      scartaModifica(riga.uid);
      versioneDati.getState().aggiorna();
      if (modifica.fileAllegato !== null) {
        try {
          await allegatoAggiungi(percorso, { voceId, percorsoFile: modifica.fileAllegato });
        } catch (errore) {
          mostraErrore("Attachment not added", errore);
          return;
        }
      }
      avvisa(`Submitted for approval: ${riga.uid}`);
    },
    [percorso],
  );

  if (righe === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  return (
    <div className="schermata schermata-avanzamento">
      <p className="banner-avanzamento" role="note">
        Every proposal goes to approval immediately; the current value changes only once it is approved. AC is calculated
        from actual hours if you don&apos;t enter it by hand (see the icon next to &quot;Actual hours&quot;).
      </p>
      <TabellaAvanzamento righe={righe} tariffe={tariffe} onScegliFile={scegliFile} onInvia={invia} onStorico={setStorico} />
      {storico && <DialogoStorico percorso={percorso} uid={storico.uid} nome={storico.nome} onChiudi={() => setStorico(null)} />}
    </div>
  );
}

function TabellaAvanzamento({
  righe,
  tariffe,
  onScegliFile,
  onInvia,
  onStorico,
}: {
  righe: RigaAvanzamento[];
  tariffe: ReturnType<typeof tariffePerTask> | null;
  onScegliFile(riga: RigaAvanzamento): void;
  onInvia(riga: RigaAvanzamento, modifica: ModificaRiga, ac: number | null): Promise<void>;
  onStorico(riga: RigaAvanzamento): void;
}) {
  const { scorrimento, misuraTestata, virtuale, visibili, sopra, sotto } = useRigheVirtuali(
    righe.length,
    (indice) => righe[indice].uid,
    ALTEZZA_RIGA,
  );

  return (
    <div className="tabella-avanzamento" ref={scorrimento}>
      <table className="semplice" aria-label="Progress" aria-rowcount={righe.length + 1}>
        <thead ref={misuraTestata}>
          <tr aria-rowindex={1}>
            <th>UID</th>
            <th>Task</th>
            <th className="destra">Current</th>
            <th>New %</th>
            <th>Actual start</th>
            <th>Actual finish</th>
            <th className="destra">
              Actual hours <NotaOreAc />
            </th>
            <th className="destra">Cumulative AC (€)</th>
            <th>Note</th>
            <th>Latest proposal status</th>
            <th>
              <span className="solo-lettori">Actions</span>
            </th>
          </tr>
        </thead>
        <tbody>
          {sopra > 0 && (
            <tr aria-hidden className="spaziatore" style={{ height: sopra }}>
              <td colSpan={11} />
            </tr>
          )}
          {visibili.map((v) => (
            <RigaProgresso
              key={v.key}
              riga={righe[v.index]}
              indice={v.index}
              misura={virtuale.measureElement}
              tariffe={tariffe}
              onScegliFile={onScegliFile}
              onInvia={onInvia}
              onStorico={onStorico}
            />
          ))}
          {sotto > 0 && (
            <tr aria-hidden className="spaziatore" style={{ height: sotto }}>
              <td colSpan={11} />
            </tr>
          )}
        </tbody>
      </table>
    </div>
  );
}
