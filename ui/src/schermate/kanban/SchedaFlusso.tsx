// The Flow tab: the flow warning of the earned-value engine, the recorded
// periods with their theoretical WIP, and the form that records a period.
import { type FormEvent, useState } from "react";
import { CampoData } from "../../componenti/CampoData";
import { CampoNumero } from "../../componenti/CampoNumero";
import { IconaCestino } from "../../componenti/icone";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { allarmeFlusso, wipTeoricoPeriodo } from "../../engine";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { formatoNumero2, MANCANTE } from "../../servizi/formati/formato";
import { FORME_NUMERO, leggiNumeroFacoltativo } from "../../servizi/formati/numeri";
import type { PeriodoFlusso } from "../../servizi/trasporto/risultati";
import { creaPeriodoFlusso, eliminaPeriodoFlusso } from "./chiamate";

const METRICHE = [
  { campo: "throughput", etichetta: "Throughput (items)" },
  { campo: "cycleTimeGiorni", etichetta: "Cycle time (days)" },
  { campo: "wipOsservato", etichetta: "WIP observed" },
] as const;

type Metrica = (typeof METRICHE)[number]["campo"];
type Modulo = { inizio: string; fine: string } & Record<Metrica, string>;
const MODULO_VUOTO: Modulo = { inizio: "", fine: "", throughput: "", cycleTimeGiorni: "", wipOsservato: "" };

const numeroSemplice = (v: number | null) => (v === null ? MANCANTE : String(v));

/** The metrics typed: null for an empty field; the label of the first field that is not a number of 0 or more. */
export function leggiMetriche(modulo: Modulo): { ok: true; valori: Record<Metrica, number | null> } | { ok: false; etichetta: string } {
  const valori = {} as Record<Metrica, number | null>;
  for (const { campo, etichetta } of METRICHE) {
    const v = leggiNumeroFacoltativo(modulo[campo]);
    if (v === undefined || (v !== null && v < 0)) return { ok: false, etichetta };
    valori[campo] = v;
  }
  return { ok: true, valori };
}

export function SchedaFlusso({ percorso, periodi }: { percorso: string; periodi: readonly PeriodoFlusso[] }) {
  const [modulo, setModulo] = useState(MODULO_VUOTO);
  const allarme = allarmeFlusso(periodi);

  const registra = async (e: FormEvent) => {
    e.preventDefault();
    const metriche = leggiMetriche(modulo);
    if (!metriche.ok) {
      mostraErrore("Flow period not saved", `${metriche.etichetta}: a number of 0 or more. ${FORME_NUMERO}.`);
      return;
    }
    const argomenti = { inizioPeriodo: modulo.inizio, finePeriodo: modulo.fine, ...metriche.valori };
    if (await eseguiModifica("Flow period not saved", () => creaPeriodoFlusso(percorso, argomenti), "Flow period saved")) {
      setModulo(MODULO_VUOTO);
    }
  };
  const rimuovi = (id: number) =>
    eseguiModifica("Flow period not removed", () => eliminaPeriodoFlusso(percorso, { id }), "Flow period removed");

  return (
    <div className="kanban-flusso">
      {allarme && (
        <p className="kanban-allarme-flusso" role="alert">
          {allarme.message}
        </p>
      )}
      {periodi.length === 0 ? (
        <p className="segnaposto">No flow period yet: no import provides Kanban data, record periods below.</p>
      ) : (
        <table className="semplice" aria-label="Flow periods">
          <thead>
            <tr>
              <th>Period start</th>
              <th>Period end</th>
              <th>Throughput</th>
              <th>Cycle time (d)</th>
              <th>WIP observed</th>
              <th>WIP theoretical</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {periodi.map((p) => (
              <tr key={p.id}>
                <td>{p.inizioPeriodo}</td>
                <td>{p.finePeriodo}</td>
                <td>{numeroSemplice(p.throughput)}</td>
                <td>{numeroSemplice(p.cycleTimeGiorni)}</td>
                <td>{numeroSemplice(p.wipOsservato)}</td>
                <td>{formatoNumero2(wipTeoricoPeriodo(p))}</td>
                <td>
                  <Pulsante variante="ghost" dimensione="icon" aria-label={`Remove period ${p.id}`} title="Remove period" onClick={() => rimuovi(p.id)}>
                    <IconaCestino dimensione={14} />
                  </Pulsante>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <Sezione titolo="Record a flow period">
        <form className="kanban-modulo-flusso" aria-label="Record a flow period" onSubmit={registra}>
          <CampoEtichettato etichetta="Period start" htmlFor="flusso-inizio">
            <CampoData id="flusso-inizio" required value={modulo.inizio} onChange={(inizio) => setModulo((m) => ({ ...m, inizio }))} />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Period end" htmlFor="flusso-fine">
            <CampoData id="flusso-fine" required value={modulo.fine} onChange={(fine) => setModulo((m) => ({ ...m, fine }))} />
          </CampoEtichettato>
          {METRICHE.map(({ campo, etichetta }) => (
            <CampoEtichettato key={campo} etichetta={etichetta} htmlFor={`flusso-${campo}`}>
              <CampoNumero id={`flusso-${campo}`} value={modulo[campo]} onChange={(e) => setModulo((m) => ({ ...m, [campo]: e.target.value }))} />
            </CampoEtichettato>
          ))}
          <Pulsante type="submit">Add period</Pulsante>
        </form>
        <p className="segnaposto">No automated source provides Kanban flow data yet: enter observed periods here.</p>
      </Sezione>
    </div>
  );
}
