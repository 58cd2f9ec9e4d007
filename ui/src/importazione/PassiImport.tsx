// The bodies of the import wizard's five steps.
import type { ReactNode } from "react";
import { CampoData } from "../componenti/CampoData";
import { CampoNumero } from "../componenti/CampoNumero";
import { CampoEtichettato } from "../componenti/pezzi";
import { Pulsante } from "../componenti/Pulsante";
import { formatoData, formatoEuro } from "../servizi/formati/formato";
import { FORME_NUMERO } from "../servizi/formati/numeri";
import { importiBaseline, opzioniBac, percentualeImport, type SceltePiano, type TipoBaseline } from "./regole";
import type { StatoProcedura } from "./useProceduraImport";

interface PropsPasso {
  stato: StatoProcedura;
  scegli(parte: Partial<SceltePiano>): void;
}

/** Label and value pairs. */
function Voci({ voci }: { voci: [string, ReactNode][] }) {
  return (
    <dl className="voci-import">
      {voci.map(([etichetta, valore]) => (
        <div key={etichetta}>
          <dt>{etichetta}</dt>
          <dd>{valore}</dd>
        </div>
      ))}
    </dl>
  );
}

export function PassoFile({ stato, onScegliFile }: { stato: StatoProcedura; onScegliFile(): void }) {
  const ispezione = stato.inspection;
  return (
    <>
      <p>Choose an MS Project export file (XML MSPDI, Excel or CSV). Nothing is written until the last step.</p>
      <Pulsante onClick={onScegliFile} disabled={stato.caricando}>
        {stato.caricando ? "Reading…" : "Choose file…"}
      </Pulsante>
      {ispezione && (
        <Voci
          voci={[
            ["Format", ispezione.format],
            ["Size", `${Math.round(ispezione.sizeBytes / 1024)} KB`],
            ["Estimated tasks", ispezione.estimatedTaskCount],
            ...(ispezione.detectedColumns.length > 0
              ? [["Detected columns", ispezione.detectedColumns.join(", ")] as [string, ReactNode]]
              : []),
          ]}
        />
      )}
    </>
  );
}

export function PassoAnteprima({ stato }: { stato: StatoProcedura }) {
  const anteprima = stato.preview;
  if (anteprima === null) return <p role="status">Analyzing the file…</p>;
  return (
    <>
      {anteprima.refusal !== null && (
        <div role="alert" className="riquadro-rosso">
          This plan cannot be imported: {anteprima.refusal}
        </div>
      )}
      <Voci
        voci={[
          ["Tasks", anteprima.taskCount],
          ["Resources", anteprima.resourceCount],
          ["Assignments", anteprima.assignmentCount],
          ["BAC estimate", formatoEuro(anteprima.bacEstimate)],
        ]}
      />
      {anteprima.warnings.length > 0 && (
        <section className="avvisi-import" aria-label="Warnings">
          <h3>Warnings</h3>
          <ul>
            {anteprima.warnings.map((testo, i) => (
              <li key={i}>{testo}</li>
            ))}
          </ul>
        </section>
      )}
    </>
  );
}

/** A box that applies a percent, with the percent's field beside it. */
function Percentuale({
  nome,
  applica,
  testo,
  onApplica,
  onTesto,
}: {
  nome: string;
  applica: boolean;
  testo: string;
  onApplica(applica: boolean): void;
  onTesto(testo: string): void;
}) {
  const nonValido = percentualeImport(testo, applica) === null;
  return (
    <span className="percentuale-import">
      <input type="checkbox" aria-label={`Apply ${nome.toLowerCase()}`} checked={applica} onChange={(e) => onApplica(e.target.checked)} />
      <CampoNumero
        aria-label={`${nome} percent`}
        disabled={!applica}
        value={testo}
        aria-invalid={nonValido}
        title={nonValido ? `${FORME_NUMERO}.` : undefined}
        onChange={(e) => onTesto(e.target.value)}
      />
      %
    </span>
  );
}

export function PassoBaseline({ stato, scegli }: PropsPasso) {
  const bac = opzioniBac(stato);
  // While a percent is no number the amounts cannot be known.
  const importi = bac && importiBaseline(stato.preview?.bacEstimate, bac);
  const euro = (valore: number | undefined) => formatoEuro(valore);
  return (
    <>
      <div className="modulo-riga">
        <CampoEtichettato etichetta="Baseline type" htmlFor="import-tipo-baseline">
          <select
            id="import-tipo-baseline"
            value={stato.baselineKind}
            onChange={(e) => scegli({ baselineKind: e.target.value as TipoBaseline })}
          >
            <option value="startup">Startup</option>
            <option value="stima">Estimate</option>
            <option value="altra">Other</option>
          </select>
        </CampoEtichettato>
        <label className="casella">
          <input type="checkbox" checked={stato.lockBaseline} onChange={(e) => scegli({ lockBaseline: e.target.checked })} />
          Lock this baseline immediately
        </label>
      </div>
      <table className="semplice tabella-bac" aria-label="Baseline & BAC">
        <thead>
          <tr>
            <th>Source baseline direct cost</th>
            <th>Overhead to apply</th>
            <th>Contingency to apply</th>
            <th>Resulting BAC</th>
          </tr>
        </thead>
        <tbody>
          <tr>
            <td>{euro(importi?.diretto)}</td>
            <td>
              <Percentuale
                nome="Overhead"
                applica={stato.applyOverhead}
                testo={stato.overheadPct}
                onApplica={(applyOverhead) => scegli({ applyOverhead })}
                onTesto={(overheadPct) => scegli({ overheadPct })}
              />
            </td>
            <td>
              <Percentuale
                nome="Contingency"
                applica={stato.applyContingency}
                testo={stato.contingencyPct}
                onApplica={(applyContingency) => scegli({ applyContingency })}
                onTesto={(contingencyPct) => scegli({ contingencyPct })}
              />
            </td>
            <td>
              <strong>{euro(importi?.totale)}</strong>
            </td>
          </tr>
        </tbody>
      </table>
      <p>
        Indirect: {euro(importi?.indiretto)} · Contingency: {euro(importi?.contingenza)}
      </p>
    </>
  );
}

export function PassoStato({ stato, scegli }: PropsPasso) {
  return (
    <>
      <CampoEtichettato etichetta="Status date" htmlFor="import-data-stato">
        <CampoData id="import-data-stato" value={stato.statusDate} onChange={(statusDate) => scegli({ statusDate })} />
      </CampoEtichettato>
      <p className="nota-import">Leave empty to use today&apos;s date.</p>
    </>
  );
}

export function PassoConferma({ stato }: { stato: StatoProcedura }) {
  const bac = opzioniBac(stato);
  return (
    <Voci
      voci={[
        ["Tasks", stato.preview?.taskCount ?? 0],
        ["Baseline type", stato.baselineKind],
        ["Locked", stato.lockBaseline ? "Yes" : "No"],
        ["BAC total", formatoEuro(bac && importiBaseline(stato.preview?.bacEstimate, bac).totale)],
        ["Status date", stato.statusDate === "" ? "Today" : formatoData(stato.statusDate)],
      ]}
    />
  );
}
