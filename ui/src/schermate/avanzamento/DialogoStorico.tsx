// The progress history of one task: every proposal, newest first, with its
// figures, notes and attachments. Attachments are added, saved out and
// removed here; their content never reaches the page.
import { useEffect, useState } from "react";
import { DialogoModale } from "../../componenti/DialogoModale";
import { NotaMarkdown } from "../../componenti/nota/MarkdownPigro";
import { Pulsante } from "../../componenti/Pulsante";
import { nelShell } from "../../servizi/trasporto/ambiente";
import { avvisa, mostraErrore } from "../../servizi/stato/avvisi";
import { dialogoSalva } from "../../servizi/trasporto/dialoghi";
import { formatoEuroIntero, formatoNumero2, MANCANTE } from "../../servizi/formati/formato";
import { NON_ANCORA_DISPONIBILE } from "../../servizi/stato/progetto";
import type { AllegatoVoce, RigaStorico } from "../../servizi/trasporto/risultati";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { dimensioneFile, statoInStorico } from "./etichette";
import { scegliFileDaAllegare } from "./sceltaFile";
import { allegatiElenco, allegatoAggiungi, allegatoRimuovi, allegatoSalva, storicoAvanzamento } from "./chiamate";

interface Storico {
  voci: RigaStorico[];
  allegati: Map<number, AllegatoVoce[]>;
}

async function caricaStorico(percorso: string, uid: string): Promise<Storico> {
  const voci = await storicoAvanzamento(percorso, { uid });
  const elenchi = await Promise.all(voci.map((v) => allegatiElenco(percorso, { voceId: v.id })));
  return { voci, allegati: new Map(voci.map((v, i) => [v.id, elenchi[i]])) };
}

export function DialogoStorico({
  percorso,
  uid,
  nome,
  onChiudi,
}: {
  percorso: string;
  uid: string;
  nome: string;
  onChiudi(): void;
}) {
  const [storico, setStorico] = useState<Storico | null>(null);
  const [richiesta, setRichiesta] = useState(0);
  const versione = versioneDati((s) => s.versione);
  const ricarica = () => setRichiesta((n) => n + 1);

  useEffect(() => {
    let valida = true;
    caricaStorico(percorso, uid).then(
      (s) => valida && setStorico(s),
      (errore) => valida && mostraErrore("History not available", errore),
    );
    return () => {
      valida = false;
    };
  }, [percorso, uid, versione, richiesta]);

  const allega = async (voceId: number) => {
    try {
      const scelto = await scegliFileDaAllegare();
      if (!scelto) return;
      await allegatoAggiungi(percorso, { voceId, percorsoFile: scelto });
      ricarica();
    } catch (errore) {
      mostraErrore("Attachment not added", errore);
    }
  };

  const scarica = async (allegato: AllegatoVoce) => {
    if (!nelShell()) {
      avvisa("Download", NON_ANCORA_DISPONIBILE);
      return;
    }
    try {
      const destinazione = await dialogoSalva({ titolo: "Save attachment", percorsoPredefinito: allegato.nomeFile });
      if (!destinazione) return;
      await allegatoSalva(percorso, { allegatoId: allegato.id, percorsoDestinazione: destinazione });
    } catch (errore) {
      mostraErrore("Download failed", errore);
    }
  };

  const rimuovi = async (allegato: AllegatoVoce) => {
    try {
      await allegatoRimuovi(percorso, { allegatoId: allegato.id });
      ricarica();
    } catch (errore) {
      mostraErrore("Removal failed", errore);
    }
  };

  return (
    <DialogoModale titolo={`Progress history — ${uid} ${nome}`} onChiudi={onChiudi} className="dialogo-largo storico-avanzamento">
      <div className="storico-voci">
        {storico === null ? (
          <p className="segnaposto">Loading…</p>
        ) : storico.voci.length === 0 ? (
          <p className="segnaposto">No progress entry recorded yet for this task.</p>
        ) : (
          storico.voci.map((v) => (
            <VoceStorico
              key={v.id}
              voce={v}
              allegati={storico.allegati.get(v.id) ?? []}
              onAllega={() => allega(v.id)}
              onScarica={scarica}
              onRimuovi={rimuovi}
            />
          ))
        )}
      </div>
    </DialogoModale>
  );
}

function VoceStorico({
  voce,
  allegati,
  onAllega,
  onScarica,
  onRimuovi,
}: {
  voce: RigaStorico;
  allegati: AllegatoVoce[];
  onAllega(): void;
  onScarica(a: AllegatoVoce): void;
  onRimuovi(a: AllegatoVoce): void;
}) {
  return (
    <article className="voce-storico" aria-label={`Proposal ${voce.id}`}>
      <div className="voce-storico-testata">
        <span>
          Status date <strong>{voce.statusDate}</strong> · recorded {voce.registratoIl} · {statoInStorico(voce.stato)}
        </span>
        <Pulsante variante="ghost" dimensione="sm" onClick={onAllega}>
          {" Attach file…"}
        </Pulsante>
      </div>
      <dl className="voce-storico-cifre">
        <dt>%</dt>
        <dd>{formatoNumero2(voce.pct)}</dd>
        <dt>Actual start</dt>
        <dd>{voce.inizioEffettivo ?? MANCANTE}</dd>
        <dt>Actual finish</dt>
        <dd>{voce.fineEffettiva ?? MANCANTE}</dd>
        <dt>AC</dt>
        <dd>{formatoEuroIntero(voce.ac)}</dd>
        <dt>Actual hours</dt>
        <dd>{formatoNumero2(voce.ore)}</dd>
      </dl>
      {voce.notaAutore ? (
        <div className="voce-storico-nota">
          <span className="etichetta-nota">Note</span>
          <NotaMarkdown testo={voce.notaAutore} />
        </div>
      ) : null}
      {voce.notaRifiuto ? <p className="motivo-rifiuto">Rejection reason: {voce.notaRifiuto}</p> : null}
      {voce.allegatiAltrove && allegati.length === 0 && (
        <p className="allegati-altrove">Attachments added on another computer stay on that computer.</p>
      )}
      {allegati.length > 0 && (
        <ul className="allegati-voce" aria-label="Attachments">
          {allegati.map((a) => (
            <li key={a.id}>
              <span>
                {a.nomeFile} ({dimensioneFile(a.dimensione)})
              </span>
              <Pulsante variante="outline" dimensione="sm" onClick={() => onScarica(a)}>
                Download
              </Pulsante>
              <Pulsante variante="ghost" dimensione="sm" onClick={() => onRimuovi(a)}>
                Remove
              </Pulsante>
            </li>
          ))}
        </ul>
      )}
    </article>
  );
}
