// "Import result": what the workbook holds, its findings by severity, and
// the way on: the CSV log, cancelling, or a new project while no finding
// is critical.
import { useState } from "react";
import { DialogoModale } from "../componenti/DialogoModale";
import { Pulsante } from "../componenti/Pulsante";
import type { AvvisoWorkbook } from "../engine";
import { confermaImportWorkbook, esportaLogWorkbook } from "./importaWorkbook";
import { statoImportWorkbook } from "./statoImportWorkbook";
import "./importaWorkbook.css";

const ETICHETTE: Record<AvvisoWorkbook["gravita"], string> = { critico: "Critical", avviso: "Warning", info: "Info" };

const FILTRI = [
  { valore: "tutti", etichetta: "All" },
  { valore: "critico", etichetta: "Critical" },
  { valore: "avviso", etichetta: "Warnings" },
  { valore: "info", etichetta: "Information" },
] as const;

type Filtro = (typeof FILTRI)[number]["valore"];

export function RisultatoImportWorkbook() {
  const origine = statoImportWorkbook((s) => s.origine);
  const dati = statoImportWorkbook((s) => s.dati);
  const chiudi = statoImportWorkbook((s) => s.chiudi);
  const [filtro, setFiltro] = useState<Filtro>("tutti");
  if (!origine || !dati) return null;
  const avvisi = dati.avvisi;
  const conta = (g: AvvisoWorkbook["gravita"]) => avvisi.filter((a) => a.gravita === g).length;
  const critici = conta("critico") > 0;
  const mostrati = filtro === "tutti" ? avvisi : avvisi.filter((a) => a.gravita === filtro);
  const schema = dati.meta?.schemaVersion ? `schema ${dati.meta.schemaVersion}` : "manual template";

  return (
    <DialogoModale titolo="Import result" onChiudi={chiudi} className="dialogo-import-workbook">
      <div className="corpo-import-workbook">
        <div className="colonna-import-workbook">
          <p>
            File: <span title={origine}>{origine.split(/[/\\]/).pop()}</span>
          </p>
          <dl className="voci-import-workbook">
            <div>
              <dt>WBS activities</dt>
              <dd>{dati.attivita.length}</dd>
            </div>
            <div>
              <dt>Risks</dt>
              <dd>{dati.rischi.length}</dd>
            </div>
            <div>
              <dt>Checkpoint</dt>
              <dd>{dati.checkpoint.length}</dd>
            </div>
            <div>
              <dt>Schema</dt>
              <dd>{schema}</dd>
            </div>
          </dl>
          <h3>Warnings</h3>
          <dl className="voci-import-workbook">
            <div>
              <dt>Critical</dt>
              <dd>{conta("critico")}</dd>
            </div>
            <div>
              <dt>Warning</dt>
              <dd>{conta("avviso")}</dd>
            </div>
            <div>
              <dt>Info</dt>
              <dd>{conta("info")}</dd>
            </div>
          </dl>
          {critici && (
            <p className="nota-critica-workbook">There are critical warnings: fix the workbook before importing it.</p>
          )}
        </div>
        <div className="colonna-import-workbook">
          <label className="filtro-import-workbook">
            Severity{" "}
            <select value={filtro} onChange={(e) => setFiltro(e.target.value as Filtro)}>
              {FILTRI.map((f) => (
                <option key={f.valore} value={f.valore}>
                  {f.etichetta}
                </option>
              ))}
            </select>
          </label>
          {mostrati.length === 0 ? (
            <p>No warnings in this category.</p>
          ) : (
            <div className="tabella-import-workbook">
              <table>
                <thead>
                  <tr>
                    <th>Severity</th>
                    <th>Sheet</th>
                    <th>Cell</th>
                    <th>Code</th>
                    <th>Message</th>
                    <th>Suggestion</th>
                  </tr>
                </thead>
                <tbody>
                  {mostrati.map((a, i) => (
                    <tr key={i}>
                      <td>{ETICHETTE[a.gravita]}</td>
                      <td>{a.foglio}</td>
                      <td>{a.cella}</td>
                      <td>
                        <code>{a.codice}</code>
                      </td>
                      <td>{a.messaggio}</td>
                      <td>{a.suggerimento}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          )}
        </div>
      </div>
      <div className="dialogo-pulsanti">
        <Pulsante variante="outline" disabled={avvisi.length === 0} onClick={() => void esportaLogWorkbook()}>
          Export log (CSV)
        </Pulsante>
        <Pulsante variante="ghost" onClick={chiudi}>
          Cancel
        </Pulsante>
        <Pulsante disabled={critici} onClick={() => void confermaImportWorkbook()}>
          Import anyway
        </Pulsante>
      </div>
    </DialogoModale>
  );
}
