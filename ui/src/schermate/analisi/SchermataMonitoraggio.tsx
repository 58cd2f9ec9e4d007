// The whole project's earned-value series: the latest status date in cards,
// every status snapshot, the WBS nodes at the latest date, the workbook's
// checkpoints and the allocation warnings. Scope and status date of the
// context are not applied here.
import { useMemo } from "react";
import { IndiceConLuce } from "../../componenti/IndiceConLuce";
import { PannelloVuoto, SchedaCifra, Sezione } from "../../componenti/pezzi";
import { costruisciVista, type PuntoMonitoraggio, voce } from "../../engine";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { formatoData, formatoEuroIntero, formatoNumero2, MANCANTE } from "../../servizi/formati/formato";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { TermineGlossario } from "./TermineGlossario";
import { CelleScostamento } from "./CelleScostamento";

const percento = (frazione: number | null) => (frazione === null ? MANCANTE : `${formatoNumero2(frazione * 100)} %`);

function CartePunto({ punto, bac }: { punto: PuntoMonitoraggio; bac: number }) {
  const m = punto.evm;
  const motivi = m.warnings.map((w) => w.message).join("; ");
  return (
    <div className="schede-cifre">
      <SchedaCifra etichetta={<TermineGlossario termine="BAC" />} valore={formatoEuroIntero(bac)} nota="WBS budget" />
      <SchedaCifra
        etichetta={<TermineGlossario termine="PV" />}
        valore={formatoEuroIntero(punto.pv)}
        nota={`as of ${formatoData(punto.data)}`}
      />
      <SchedaCifra etichetta={<TermineGlossario termine="EV" />} valore={formatoEuroIntero(punto.ev)} />
      <SchedaCifra etichetta={<TermineGlossario termine="AC" />} valore={formatoEuroIntero(punto.ac)} />
      <SchedaCifra
        etichetta={
          <>
            <TermineGlossario termine="CV" /> / <TermineGlossario termine="SV" />
          </>
        }
        valore={`${formatoEuroIntero(m.cv)} / ${formatoEuroIntero(m.sv)}`}
      />
      <SchedaCifra
        etichetta={<TermineGlossario termine="CPI" />}
        valore={<IndiceConLuce valore={m.cpi} luce={m.cpiLight} titoloMancante={motivi || "not defined"} />}
        nota="EV ÷ AC"
      />
      <SchedaCifra
        etichetta={<TermineGlossario termine="SPI" />}
        valore={<IndiceConLuce valore={m.spi} luce={m.spiLight} titoloMancante={motivi || "not defined"} />}
        nota="EV ÷ PV"
      />
      <SchedaCifra
        etichetta={<TermineGlossario termine="EAC" />}
        valore={formatoEuroIntero(m.eac)}
        nota={`optimistic ${formatoEuroIntero(m.eacOptimistic)}`}
      />
      <SchedaCifra etichetta={<TermineGlossario termine="VAC" />} valore={formatoEuroIntero(m.vac)} />
      <SchedaCifra
        etichetta={<TermineGlossario termine="TCPI" />}
        valore={formatoNumero2(m.tcpi)}
        nota="efficiency required on the remainder"
      />
    </div>
  );
}

const INTESTAZIONI_SERIE = ["Date", "Source", "PV", "EV", "AC", "CPI", "SPI", "EAC", "VAC", "TCPI"];

export function SchermataMonitoraggio() {
  const percorso = statoProgetto((s) => s.percorso);
  const monitoraggio = useDatiComando("dati_monitoraggio", percorso);
  const vista = useMemo(() => (monitoraggio.dati ? costruisciVista(monitoraggio.dati) : null), [monitoraggio.dati]);

  if (!percorso) return <PannelloVuoto>Open or create a project to see EVM monitoring.</PannelloVuoto>;
  if (!monitoraggio.dati || !vista) return <PannelloVuoto>Loading…</PannelloVuoto>;
  const checkpoint = monitoraggio.dati.checkpoint;
  const ultimo = vista.punti.at(-1);
  if (!ultimo && checkpoint.length === 0) {
    return (
      <PannelloVuoto>
        No status date: record progress in the Progress screen, or import a workbook with monitoring data.
      </PannelloVuoto>
    );
  }

  return (
    <div className="schermata">
      {ultimo ? (
        <Sezione titolo={`Latest status date: ${formatoData(ultimo.data)}`}>
          <CartePunto punto={ultimo} bac={vista.bac} />
        </Sezione>
      ) : (
        <Sezione titolo="Monitoring">
          <p>No status date from the app: for now only the workbook checkpoints are shown.</p>
        </Sezione>
      )}

      <Sezione titolo="Series by status date (from the app's log)">
        {vista.punti.length === 0 ? (
          <p>No progress recorded.</p>
        ) : (
          <div className="tabella-scorrevole">
            <table className="semplice" aria-label="Series by status date">
              <thead>
                <tr>
                  {INTESTAZIONI_SERIE.map((t) => (
                    <th key={t}>
                      <TermineGlossario termine={t} />
                    </th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {vista.punti.map((p, i) => (
                  <tr key={`${p.data}-${i}`}>
                    <td>{formatoData(p.data)}</td>
                    <td>{p.etichetta ?? p.sorgente}</td>
                    <td className="destra">{formatoEuroIntero(p.pv)}</td>
                    <td className="destra">{formatoEuroIntero(p.ev)}</td>
                    <td className="destra">{formatoEuroIntero(p.ac)}</td>
                    <td>
                      <IndiceConLuce valore={p.evm.cpi} luce={p.evm.cpiLight} titoloMancante="not defined" />
                    </td>
                    <td>
                      <IndiceConLuce valore={p.evm.spi} luce={p.evm.spiLight} titoloMancante="not defined" />
                    </td>
                    <td className="destra">{formatoEuroIntero(p.evm.eac)}</td>
                    <td className="destra">{formatoEuroIntero(p.evm.vac)}</td>
                    <td className="destra">{formatoNumero2(p.evm.tcpi)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        )}
      </Sezione>

      {ultimo && (
        <Sezione titolo={`By WBS node as of ${formatoData(ultimo.data)}`}>
          <table className="semplice" aria-label="By WBS node">
            <thead>
              <tr>
                {["WBS", "Budget", "PV", "EV", "AC", "CV", "SV", "CPI", "SPI"].map((t) => (
                  <th key={t}>{t}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {Object.entries(ultimo.perWbs).map(([codice, m]) => {
                const somme = voce(ultimo.perWbsMisure, codice);
                return (
                  <tr key={codice}>
                    <td>{codice}</td>
                    <td className="destra">{formatoEuroIntero(voce(vista.budgetPerWbs, codice) ?? null)}</td>
                    <td className="destra">{formatoEuroIntero(somme?.pv)}</td>
                    <td className="destra">{formatoEuroIntero(somme?.ev)}</td>
                    <td className="destra">{formatoEuroIntero(somme?.ac)}</td>
                    <CelleScostamento misure={m} />
                  </tr>
                );
              })}
            </tbody>
          </table>
        </Sezione>
      )}

      <Sezione titolo="Workbook checkpoints">
        {checkpoint.length === 0 ? (
          <p>No checkpoint imported from the workbook.</p>
        ) : (
          <table className="semplice" aria-label="Workbook checkpoints">
            <thead>
              <tr>
                {["Date", "Note", "% planned", "% actual", "AC"].map((t) => (
                  <th key={t}>{t}</th>
                ))}
              </tr>
            </thead>
            <tbody>
              {checkpoint.map((c, i) => (
                <tr key={`${c.data}-${i}`}>
                  <td>{formatoData(c.data)}</td>
                  <td>{c.nota ?? MANCANTE}</td>
                  <td className="destra">{percento(c.pctPianificato)}</td>
                  <td className="destra">{percento(c.pctReale)}</td>
                  <td className="destra">{formatoEuroIntero(c.ac)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </Sezione>

      {vista.avvisi.length > 0 && (
        <Sezione titolo="Warnings">
          <ul className="elenco-giallo">
            {vista.avvisi.map((a, i) => (
              <li key={i}>{a.message}</li>
            ))}
          </ul>
        </Sezione>
      )}
    </div>
  );
}
