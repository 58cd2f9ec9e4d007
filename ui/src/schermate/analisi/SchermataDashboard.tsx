// The first analysis screen: the earned-value figures at the chosen status
// date for the chosen scope, the S-curve and the index trend, the WBS nodes
// that deviate most, the reserve parameters, the stored workbook estimate,
// the anomalies (the open data-quality issues, counted as the status bar
// counts them) and the plan's own checks of its tasks.
import { memo, useDeferredValue, useEffect, useMemo } from "react";
import { useColoriGrafico } from "../../componenti/grafici/coloriTema";
import { PannelloGrafico, precaricaGrafici } from "../../componenti/grafici/PannelloGrafico";
import { IndiceConLuce } from "../../componenti/IndiceConLuce";
import { PannelloVuoto, SchedaCifra, Sezione } from "../../componenti/pezzi";
import { TabellaDati } from "../../componenti/tabella/TabellaDati";
import type { ColonnaDati } from "../../componenti/tabella/tipi";
import type { DatiRiserve, PuntoMonitoraggio, VistaMonitoraggio } from "../../engine";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { formatoData, formatoEuroIntero, formatoNumero2 } from "../../servizi/formati/formato";
import { statoLayout } from "../../servizi/stato/statoLayout";
import type { Problema } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { codiceDelPerimetro, useMisureDelContesto } from "../../regole/contestoMisure";
import { PannelloWorkbook } from "./PannelloWorkbook";
import { scostamentiMaggiori } from "../../regole/scostamenti";
import { CelleScostamento } from "./CelleScostamento";
import { conPuntoMostrato, graficoCurvaS, graficoIndici } from "./grafici";
import { etichetta, luceGravita, problemiAperti } from "../../regole/qualita";

interface RigaControllo {
  id: string;
  uid: string;
  nome: string;
  messaggio: string;
}

const COLONNE_CONTROLLI: ColonnaDati<RigaControllo>[] = [
  { id: "uid", header: "UID", size: 90 },
  { id: "nome", header: "Task", size: 320 },
  { id: "messaggio", header: "Issue", size: 360, cell: (r) => <span className="luce-giallo">{r.messaggio}</span> },
];

interface RigaAnomalia {
  id: string;
  gravita: string;
  codice: string;
  riferimento: string;
  messaggio: string;
}

const COLONNE_ANOMALIE: ColonnaDati<RigaAnomalia>[] = [
  {
    id: "gravita",
    header: "Severity",
    size: 90,
    cell: (r) => <span className={`luce-${luceGravita(r.gravita)}`}>{etichetta(r.gravita)}</span>,
  },
  { id: "codice", header: "Rule", size: 160 },
  { id: "riferimento", header: "Task/WBS", size: 90 },
  { id: "messaggio", header: "Issue", size: 430 },
];

const rigaAnomalia = (p: Problema): RigaAnomalia => ({
  id: String(p.id),
  gravita: p.severity,
  codice: p.code,
  riferimento: p.taskUid ?? p.wbsCodice ?? "—",
  messaggio: p.message,
});

export const SENZA_BUDGET_WBS =
  "No WBS budget yet: BAC, PV and EV are measured against the WBS budgets, which a plan import does not set. Type each node's budget on the WBS screen.";

function Cifre({ punto, bac, bacTotale }: { punto: PuntoMonitoraggio; bac: number; bacTotale: number | null }) {
  const m = punto.evm;
  return (
    <div className="schede-cifre">
      <SchedaCifra etichetta="BAC" valore={formatoEuroIntero(bac)} nota="WBS budget" />
      <SchedaCifra etichetta="Budget baseline" valore={formatoEuroIntero(bacTotale)} nota="WBS + indirect + contingency" />
      <SchedaCifra etichetta="PV" valore={formatoEuroIntero(punto.pv)} />
      <SchedaCifra etichetta="EV" valore={formatoEuroIntero(punto.ev)} />
      <SchedaCifra etichetta="AC" valore={formatoEuroIntero(punto.ac)} />
      <SchedaCifra etichetta="CV / SV" valore={`${formatoEuroIntero(m.cv)} / ${formatoEuroIntero(m.sv)}`} />
      <SchedaCifra
        etichetta="CPI"
        valore={<IndiceConLuce valore={m.cpi} luce={m.cpiLight} titoloMancante="not defined" />}
        nota="EV ÷ AC"
      />
      <SchedaCifra
        etichetta="SPI"
        valore={<IndiceConLuce valore={m.spi} luce={m.spiLight} titoloMancante="not defined" />}
        nota="EV ÷ PV"
      />
      <SchedaCifra etichetta="EAC" valore={formatoEuroIntero(m.eac)} nota={`optimistic ${formatoEuroIntero(m.eacOptimistic)}`} />
      <SchedaCifra etichetta="VAC" valore={formatoEuroIntero(m.vac)} />
      <SchedaCifra etichetta="TCPI" valore={formatoNumero2(m.tcpi)} />
    </div>
  );
}

function Grafici({ vista, punto }: { vista: VistaMonitoraggio; punto: PuntoMonitoraggio }) {
  const { tema, colori } = useColoriGrafico();
  const curvaSenzaPunto = useMemo(() => graficoCurvaS(vista.punti, vista.bac, colori), [vista, colori]);
  // A new status date shows its figures first; the marker follows.
  const dataMostrata = useDeferredValue(punto.data);
  const curvaS = useMemo(() => conPuntoMostrato(curvaSenzaPunto, dataMostrata), [curvaSenzaPunto, dataMostrata]);
  const indici = useMemo(() => graficoIndici(vista.punti, colori), [vista, colori]);
  return (
    <div className="grafici-affiancati">
      <PannelloGrafico titolo="S-curve" descrizione={curvaS} tema={tema} />
      <PannelloGrafico titolo="CPI / SPI trend" descrizione={indici} tema={tema} />
    </div>
  );
}

function ScostamentiWbs({ punto }: { punto: PuntoMonitoraggio }) {
  const righe = useMemo(() => scostamentiMaggiori(punto.perWbs), [punto]);
  const apriWbs = () => statoLayout.getState().openScreen("wbs", "WBS");
  return (
    <Sezione titolo="Top deviations by WBS">
      {righe.length === 0 ? (
        <p>No WBS node with EVM figures yet.</p>
      ) : (
        <table className="semplice" aria-label="Top deviations by WBS">
          <thead>
            <tr>
              {["WBS", "CV", "SV", "CPI", "SPI"].map((t) => (
                <th key={t}>{t}</th>
              ))}
            </tr>
          </thead>
          <tbody>
            {righe.map(({ codice, misure: m }) => (
              <tr key={codice} className="cliccabile" onClick={apriWbs}>
                <td>{codice}</td>
                <CelleScostamento misure={m} />
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </Sezione>
  );
}

const Riserve = memo(function Riserve({ riserve }: { riserve: DatiRiserve }) {
  return (
    <Sezione titolo="Reserves">
      <div className="schede-cifre">
        <SchedaCifra
          etichetta="Contingency"
          valore={`${riserve.contingencyPct}%`}
          nota={`allocated ${formatoEuroIntero(riserve.contingenzaAllocata)}`}
        />
        <SchedaCifra etichetta="Management reserve" valore={`${riserve.mgmtReservePct}%`} />
        <SchedaCifra etichetta="Time buffer" valore={`${riserve.timeBufferDays} days`} />
      </div>
    </Sezione>
  );
});

/**
 * The open data-quality issues, the ones the status bar counts, so the two
 * never disagree. Never scoped nor dated: a new status date or scope
 * leaves it as it is.
 */
const Anomalie = memo(function Anomalie({ anomalie }: { anomalie: RigaAnomalia[] | null }) {
  return (
    <Sezione titolo="Anomalies">
      {anomalie === null ? (
        <p>Loading…</p>
      ) : anomalie.length === 0 ? (
        <p>No anomalies detected.</p>
      ) : (
        <div className="anomalie">
          <TabellaDati tableId="dashboard-anomalie" columns={COLONNE_ANOMALIE} data={anomalie} />
        </div>
      )}
    </Sezione>
  );
});

/** Tasks without planned dates, or with progress but no actual start; shown only when some task fails. */
const ControlliPiano = memo(function ControlliPiano({ controlli }: { controlli: RigaControllo[] }) {
  if (controlli.length === 0) return null;
  return (
    <Sezione titolo="Plan checks">
      <div className="anomalie">
        <TabellaDati tableId="dashboard-controlli-piano" columns={COLONNE_CONTROLLI} data={controlli} />
      </div>
    </Sezione>
  );
});

export function SchermataDashboard() {
  const { percorso, scopeId, snapshotId, statusDate } = statoProgetto();
  const riepilogo = useDatiComando("dashboard", percorso);
  const monitoraggio = useDatiComando("dati_monitoraggio", percorso);
  const riserve = useDatiComando("riserve_dati", percorso);
  const perimetri = useDatiComando("perimetri_elenco", percorso);
  const problemi = useDatiComando("elenco_problemi", percorso);
  useEffect(precaricaGrafici, []);

  const contesto = useMisureDelContesto(monitoraggio.dati, codiceDelPerimetro(perimetri.dati, scopeId), {
    snapshotId,
    statusDate,
  });
  const controlli = useMemo(
    () => (riepilogo.dati?.anomalie ?? []).map((a, i): RigaControllo => ({ id: String(i), ...a })),
    [riepilogo.dati],
  );
  const anomalie = useMemo(() => (problemi.dati ? problemiAperti(problemi.dati).map(rigaAnomalia) : null), [problemi.dati]);

  if (!percorso) return <PannelloVuoto>Open or create a project to see the dashboard.</PannelloVuoto>;
  if (!riepilogo.dati || !contesto) return <PannelloVuoto>Loading…</PannelloVuoto>;
  const { punto, vista, copertura } = contesto;
  // Without budgets the earned-value figures are all zero: say why where they show.
  const senzaBudget = !contesto.dati.wbs.some((n) => n.budget !== null && n.budget > 0);

  return (
    <div className="schermata">
      {punto ? (
        <>
          <h2 className="titolo-analisi">
            EVM as of {formatoData(punto.data)}
            {copertura < 1 && (
              <span className="distintivo luce-giallo">
                Provisional — {formatoNumero2(copertura * 100)}% of BAC covered
              </span>
            )}
          </h2>
          {senzaBudget && (
            <p className="riquadro-giallo" role="note">
              {SENZA_BUDGET_WBS}
            </p>
          )}
          <Cifre punto={punto} bac={vista.bac} bacTotale={riepilogo.dati.bacTotale} />
          <Grafici vista={vista} punto={punto} />
          <ScostamentiWbs punto={punto} />
        </>
      ) : (
        <p>No status date: import a plan or a workbook, or record progress in the Progress screen.</p>
      )}
      {riserve.dati && <Riserve riserve={riserve.dati} />}
      <PannelloWorkbook percorso={percorso} />
      <Anomalie anomalie={anomalie} />
      <ControlliPiano controlli={controlli} />
    </div>
  );
}
