// The Data quality screen: the stored issues with their open counts, the
// filters, acceptance with a reason and reopening, the CSV export of the rows
// shown, and "Recalculate", which runs the engine's checks over the whole
// project and hands the complete list to the register.
import { useMemo, useState } from "react";
import { PannelloVuoto, SchedaCifra } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { dialogoSalva } from "../../servizi/trasporto/dialoghi";
import { MANCANTE } from "../../servizi/formati/formato";
import type { Problema } from "../../servizi/trasporto/risultati";
import { statoLayout } from "../../servizi/stato/statoLayout";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import {
  CATEGORIE,
  contaAperti,
  csvProblemi,
  etichetta,
  filtraProblemi,
  FILTRI_INIZIALI,
  type Filtri,
  luceGravita,
  richiestaRicalcolo,
  type DatiRicalcolo,
  testoStato,
} from "../../regole/qualita";
import { salvaTesto } from "../../servizi/trasporto/applicazione";
import { accettaProblema, riapriProblema, ricalcolaProblemi } from "./chiamate";

const FILTRO_CSV = { nome: "CSV", estensioni: ["csv"] };

async function esportaCsv(problemi: readonly Problema[]) {
  try {
    const percorso = await dialogoSalva({
      titolo: "Export data quality issues",
      percorsoPredefinito: "qualita-dati.csv",
      filtri: [FILTRO_CSV],
    });
    if (!percorso) return;
    await salvaTesto({ percorso, contenuto: csvProblemi(problemi) });
  } catch (errore) {
    mostraErrore("Export failed", errore);
  }
}

/** The task UID opening Tasks and resources, else the WBS code opening WBS, else a dash. */
function CellaTaskWbs({ p }: { p: Problema }) {
  const apri = (id: string, titolo: string) => statoLayout.getState().openScreen(id, titolo);
  if (p.taskUid !== null)
    return (
      <button type="button" className="collegamento" onClick={() => apri("task-risorse", "Tasks and resources")}>
        {p.taskUid}
      </button>
    );
  if (p.wbsCodice !== null)
    return (
      <button type="button" className="collegamento" onClick={() => apri("wbs", "WBS")}>
        {p.wbsCodice}
      </button>
    );
  return <>{MANCANTE}</>;
}

function Levetta({ attiva, onClick, children }: { attiva: boolean; onClick(): void; children: string }) {
  return (
    <Pulsante variante={attiva ? "outline" : "ghost"} dimensione="sm" aria-pressed={attiva} onClick={onClick}>
      {children}
    </Pulsante>
  );
}

export function SchermataQualitaDati() {
  const { percorso, attoreId, userName, snapshotId, statusDate } = statoProgetto();
  const elenco = useDatiComando("elenco_problemi", percorso);
  const monitoraggio = useDatiComando("dati_monitoraggio", percorso);
  const risorse = useDatiComando("risorse_elenco", percorso);
  const flusso = useDatiComando("flusso_elenco", percorso);
  const filoni = useDatiComando("elenco_filoni", percorso);
  const riserve = useDatiComando("riserve_dati", percorso);
  const snapshot = useDatiComando("snapshot_elenco", percorso);
  const [filtri, setFiltri] = useState<Filtri>(FILTRI_INIZIALI);
  const [motivi, setMotivi] = useState<Record<number, string>>({});
  const [inCalcolo, setInCalcolo] = useState(false);

  const problemi = elenco.dati;
  const mostrati = useMemo(() => filtraProblemi(problemi ?? [], filtri, userName), [problemi, filtri, userName]);

  if (percorso === null) return <PannelloVuoto>Open or create a project to see data quality.</PannelloVuoto>;
  const dati: DatiRicalcolo | null =
    monitoraggio.dati && risorse.dati && flusso.dati && filoni.dati && riserve.dati && snapshot.dati
      ? { monitoraggio: monitoraggio.dati, risorse: risorse.dati, flusso: flusso.dati, filoni: filoni.dati, riserve: riserve.dati, snapshot: snapshot.dati }
      : null;
  if (problemi === null || dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;

  const conteggi = contaAperti(problemi);
  const cambia = (parte: Partial<Filtri>) => setFiltri((f) => ({ ...f, ...parte }));

  const ricalcola = async () => {
    setInCalcolo(true);
    try {
      const richiesta = richiestaRicalcolo(dati, { snapshotId, statusDate });
      await eseguiModifica("Recalculation failed", () => ricalcolaProblemi(percorso, richiesta), "Data quality recalculated");
    } catch (errore) {
      mostraErrore("Recalculation failed", errore);
    } finally {
      setInCalcolo(false);
    }
  };

  const accetta = async (p: Problema) => {
    const motivo = (motivi[p.id] ?? "").trim();
    if (motivo === "") {
      mostraErrore("Specify a reason to accept this issue");
      return;
    }
    const fatto = await eseguiModifica("Accept failed", () => accettaProblema(percorso, { attoreId, id: p.id, motivo }), "Issue accepted");
    if (fatto) setMotivi(({ [p.id]: _, ...altri }) => altri);
  };

  const riapri = (p: Problema) => void eseguiModifica("Reopen failed", () => riapriProblema(percorso, { id: p.id }), "Issue reopened");

  return (
    <div className="schermata schermata-qualita-dati">
      <div className="schede-cifre">
        <SchedaCifra etichetta="Critical (open)" valore={conteggi.critici} />
        <SchedaCifra etichetta="Warnings (open)" valore={conteggi.avvisi} />
        <SchedaCifra etichetta="Info (open)" valore={conteggi.info} />
      </div>
      <div className="barra-strumenti" role="toolbar" aria-label="Filters">
        <Pulsante dimensione="sm" disabled={inCalcolo} onClick={() => void ricalcola()}>
          {inCalcolo ? "Recalculating…" : "Recalculate"}
        </Pulsante>
        <Pulsante variante="outline" dimensione="sm" onClick={() => void esportaCsv(mostrati)}>
          Export CSV
        </Pulsante>
        <span className="separatore" aria-hidden="true" />
        <Levetta attiva={filtri.soloCritici} onClick={() => cambia({ soloCritici: !filtri.soloCritici })}>
          Critical
        </Levetta>
        <Levetta attiva={filtri.soloAperti} onClick={() => cambia({ soloAperti: !filtri.soloAperti })}>
          Open
        </Levetta>
        <Levetta attiva={filtri.soloMiei} onClick={() => cambia({ soloMiei: !filtri.soloMiei })}>
          Mine
        </Levetta>
        <select
          aria-label="Category"
          value={filtri.categoria ?? ""}
          onChange={(e) => cambia({ categoria: e.target.value === "" ? null : e.target.value })}
        >
          <option value="">All categories</option>
          {CATEGORIE.map((c) => (
            <option key={c} value={c}>
              {c}
            </option>
          ))}
        </select>
      </div>
      {mostrati.length === 0 ? (
        <p className="segnaposto">No data quality issue matches these filters. Try Recalculate if the project just changed.</p>
      ) : (
        <table className="semplice" aria-label="Data quality issues">
          <thead>
            <tr>
              {["Severity", "Rule", "Task/WBS", "Description", "Suggestion", "Status", "User"].map((t) => (
                <th key={t}>{t}</th>
              ))}
              <th>
                <span className="solo-lettori">Actions</span>
              </th>
            </tr>
          </thead>
          <tbody>
            {mostrati.map((p) => (
              <tr key={p.id}>
                <td className={`luce-${luceGravita(p.severity)}`}>{etichetta(p.severity)}</td>
                <td>{p.code}</td>
                <td>
                  <CellaTaskWbs p={p} />
                </td>
                <td className="testo-a-capo">{p.message}</td>
                <td className="testo-a-capo">{p.suggestion ?? MANCANTE}</td>
                <td>{testoStato(p)}</td>
                <td>{p.acceptedBy ?? MANCANTE}</td>
                <td className="azioni-riga">
                  {p.state === "aperta" ? (
                    <>
                      <input
                        type="text"
                        placeholder="Reason"
                        aria-label={`Reason for ${p.code}`}
                        value={motivi[p.id] ?? ""}
                        onChange={(e) => setMotivi((m) => ({ ...m, [p.id]: e.target.value }))}
                      />
                      <Pulsante variante="outline" dimensione="sm" onClick={() => void accetta(p)}>
                        Accept
                      </Pulsante>
                    </>
                  ) : (
                    <Pulsante variante="outline" dimensione="sm" onClick={() => riapri(p)}>
                      Reopen
                    </Pulsante>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}
