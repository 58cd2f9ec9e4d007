// Cost forecasts and the earned schedule for the chosen scope and status
// date. Both tabs stay mounted; the inactive one is hidden.
import { useEffect, useMemo, useState } from "react";
import { useColoriGrafico } from "../../componenti/grafici/coloriTema";
import { PannelloGrafico, precaricaGrafici } from "../../componenti/grafici/PannelloGrafico";
import { PannelloVuoto, SchedaCifra } from "../../componenti/pezzi";
import { curvaPvFinoAllaFine, daysBetween, earnedSchedule, type PuntoMonitoraggio } from "../../engine";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { formatoData, formatoEuroIntero, formatoNumero2, MANCANTE } from "../../servizi/formati/formato";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { codiceDelPerimetro, useMisureDelContesto } from "../../regole/contestoMisure";
import { graficoEacBac, graficoEarnedSchedule } from "./grafici";

/** TCPI above this asks for more efficiency than is reasonable; the bound itself does not. */
const SOGLIA_TCPI = 1.1;

const giorni = (v: number) => `${formatoNumero2(v)} d`;

function SchedaEac({ punto, punti, bac }: { punto: PuntoMonitoraggio; punti: readonly PuntoMonitoraggio[]; bac: number }) {
  const m = punto.evm;
  const { tema, colori } = useColoriGrafico();
  const grafico = useMemo(() => graficoEacBac(punti, bac, colori), [punti, bac, colori]);
  return (
    <>
      <div className="schede-cifre">
        <SchedaCifra etichetta="BAC" valore={formatoEuroIntero(bac)} />
        <SchedaCifra etichetta="ETC" valore={formatoEuroIntero(m.etc)} nota="Estimate to complete" />
        <SchedaCifra etichetta="EAC (base)" valore={formatoEuroIntero(m.eac)} nota="AC + ETC" />
        <SchedaCifra etichetta="EAC (optimistic)" valore={formatoEuroIntero(m.eacOptimistic)} nota="AC + (BAC − EV)" />
        <SchedaCifra etichetta="VAC" valore={formatoEuroIntero(m.vac)} nota="BAC − EAC" />
        <SchedaCifra etichetta="TCPI" valore={formatoNumero2(m.tcpi)} nota="(BAC−EV) ÷ (BAC−AC)" />
      </div>
      {m.tcpi !== null && m.tcpi > SOGLIA_TCPI && (
        <div className="riquadro-giallo" role="alert">
          TCPI &gt; 1.1: the remaining budget requires an efficiency above 110% — consider rescheduling, renegotiating,
          or correcting the estimate.
        </div>
      )}
      <PannelloGrafico titolo="EAC vs BAC" descrizione={grafico} tema={tema} />
    </>
  );
}

function SchedaEarnedSchedule({
  punto,
  punti,
  bac,
  inizio,
  fine,
}: {
  punto: PuntoMonitoraggio;
  punti: readonly PuntoMonitoraggio[];
  bac: number;
  inizio: string;
  fine: string;
}) {
  const es = useMemo(
    () =>
      earnedSchedule({
        startDate: inizio,
        statusDate: punto.data,
        plannedEndDate: fine,
        pvCurve: curvaPvFinoAllaFine(punti, fine, bac),
        ev: punto.ev,
        bac,
      }),
    [inizio, fine, punto, punti, bac],
  );
  const { tema, colori } = useColoriGrafico();
  const grafico = useMemo(
    () => graficoEarnedSchedule(punti, punti.map((p) => daysBetween(inizio, p.data)), es.es, colori),
    [punti, inizio, es.es, colori],
  );
  return (
    <>
      <div className="schede-cifre">
        <SchedaCifra etichetta="ES" valore={giorni(es.es)} nota="Earned schedule" />
        <SchedaCifra etichetta="AT" valore={giorni(es.at)} nota="Actual time" />
        <SchedaCifra etichetta="SPI(t)" valore={formatoNumero2(es.spiT)} nota="ES ÷ AT" />
        <SchedaCifra etichetta="SV(t)" valore={`${es.svT > 0 ? "+" : ""}${giorni(es.svT)}`} nota="ES − AT" />
        <SchedaCifra
          etichetta="Estimated finish"
          valore={es.estimatedFinish ? formatoData(es.estimatedFinish) : MANCANTE}
          nota={`planned ${formatoData(fine)}`}
        />
      </div>
      <PannelloGrafico titolo="PV / EV with Earned Schedule" descrizione={grafico} tema={tema} />
    </>
  );
}

type Scheda = "eac" | "es";

export function SchermataForecast() {
  const { percorso, scopeId, snapshotId, statusDate, dataInizio, dataFinePrevista } = statoProgetto();
  const monitoraggio = useDatiComando("dati_monitoraggio", percorso);
  const perimetri = useDatiComando("perimetri_elenco", percorso);
  const [scheda, setScheda] = useState<Scheda>("eac");
  useEffect(precaricaGrafici, []);
  const contesto = useMisureDelContesto(monitoraggio.dati, codiceDelPerimetro(perimetri.dati, scopeId), {
    snapshotId,
    statusDate,
  });

  if (!percorso) return <PannelloVuoto>Open or create a project for forecast.</PannelloVuoto>;
  if (!contesto) return <PannelloVuoto>Loading…</PannelloVuoto>;
  const { punto, vista, copertura } = contesto;
  if (!punto) return <PannelloVuoto>No status date: import a plan or record progress in the Progress screen first.</PannelloVuoto>;

  const linguetta = (id: Scheda, etichetta: string) => (
    <button
      type="button"
      role="tab"
      id={`forecast-${id}`}
      aria-selected={scheda === id}
      aria-controls={`forecast-pannello-${id}`}
      className={scheda === id ? "linguetta attiva" : "linguetta"}
      onClick={() => setScheda(id)}
    >
      {etichetta}
    </button>
  );
  return (
    <div className="schermata">
      <div role="tablist" aria-label="Forecast" className="linguette">
        {linguetta("eac", "EAC")}
        {linguetta("es", "Earned Schedule")}
      </div>
      {copertura < 1 && (
        <p className="luce-giallo">
          Provisional — {formatoNumero2(copertura * 100)}% of BAC covered as of {formatoData(punto.data)}.
        </p>
      )}
      <div role="tabpanel" id="forecast-pannello-eac" aria-labelledby="forecast-eac" hidden={scheda !== "eac"}>
        <SchedaEac punto={punto} punti={vista.punti} bac={vista.bac} />
      </div>
      <div role="tabpanel" id="forecast-pannello-es" aria-labelledby="forecast-es" hidden={scheda !== "es"}>
        {dataInizio && dataFinePrevista ? (
          <SchedaEarnedSchedule punto={punto} punti={vista.punti} bac={vista.bac} inizio={dataInizio} fine={dataFinePrevista} />
        ) : (
          <p>Earned Schedule requires the project's start and planned end dates, which this project doesn't have yet.</p>
        )}
      </div>
    </div>
  );
}
