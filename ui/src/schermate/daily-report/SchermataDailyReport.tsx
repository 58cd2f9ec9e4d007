// The Daily Report screen: the project's days newest first, the form that
// opens a new day, a confirmed delete, the selected day's panel and the
// ad-hoc fields. Every change raises the data version, so the days, the
// fields and the selected day's data reload together.
import { useState, type FormEvent } from "react";
import { CampoData } from "../../componenti/CampoData";
import { DialogoConfermaEliminazione } from "../../componenti/DialogoConfermaEliminazione";
import { CampoEtichettato, PannelloVuoto, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { useDatiComando, useDatiComandoConArgomenti } from "../../servizi/trasporto/datiComando";
import { formatoData, MANCANTE } from "../../servizi/formati/formato";
import type { GiornoDailyReport } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { CampiAdHoc } from "./CampiAdHoc";
import { PannelloGiorno } from "./PannelloGiorno";
import "./dailyReport.css";
import { dailyReportCreaGiorno, dailyReportEliminaGiorno } from "./chiamate";

export function SchermataDailyReport() {
  const percorso = statoProgetto((s) => s.percorso);
  const giorni = useDatiComando("daily_report_elenco_giorni", percorso);
  const campi = useDatiComando("daily_report_elenco_campi", percorso);
  const [scelto, setScelto] = useState<number | null>(null);
  const [data, setData] = useState("");
  const [daEliminare, setDaEliminare] = useState<GiornoDailyReport | null>(null);
  const dati = useDatiComandoConArgomenti("daily_report_dati_giorno", percorso, scelto === null ? null : { id: scelto });

  if (percorso === null) return <PannelloVuoto>Open or create a project for the Daily report.</PannelloVuoto>;
  if (giorni.dati === null || campi.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;

  const crea = async (e: FormEvent) => {
    e.preventDefault();
    let nuovo: number | null = null;
    const fatto = await eseguiModifica(
      "Daily report not created",
      async () => {
        nuovo = (await dailyReportCreaGiorno(percorso, { data, nota: null })).id;
      },
      "Daily report created",
    );
    if (fatto) {
      setData("");
      setScelto(nuovo);
    }
  };

  const elimina = async (giorno: GiornoDailyReport) => {
    const fatto = await eseguiModifica(
      "Daily report not removed",
      () => dailyReportEliminaGiorno(percorso, { id: giorno.id }),
      "Daily report removed",
    );
    if (fatto) setScelto((s) => (s === giorno.id ? null : s));
  };

  // The panel shows the selected day's own data, never the previous day's while it loads.
  const datiScelto = dati.dati !== null && dati.dati.giorno.id === scelto ? dati.dati : null;

  return (
    <div className="schermata schermata-daily-report">
      <Sezione titolo="Days">
        {giorni.dati.length === 0 ? (
          <p className="nota">No daily report yet: create one below.</p>
        ) : (
          <table className="semplice" aria-label="Days">
            <thead>
              <tr>
                <th>Date</th>
                <th>Note</th>
                <th />
              </tr>
            </thead>
            <tbody>
              {giorni.dati.map((g) => (
                <tr
                  key={g.id}
                  className={g.id === scelto ? "selezionata" : undefined}
                  aria-selected={g.id === scelto}
                  onClick={() => setScelto(g.id)}
                >
                  <td>{formatoData(g.data)}</td>
                  <td className="giorno-nota-riga">{g.nota ?? MANCANTE}</td>
                  <td>
                    <Pulsante
                      variante="ghost"
                      dimensione="sm"
                      aria-label={`Remove daily report ${formatoData(g.data)}`}
                      onClick={(e) => {
                        e.stopPropagation();
                        setDaEliminare(g);
                      }}
                    >
                      Remove
                    </Pulsante>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        <form className="modulo-riga" onSubmit={(e) => void crea(e)} aria-label="New daily report">
          <CampoEtichettato etichetta="Date" htmlFor="daily-report-data">
            <CampoData id="daily-report-data" required value={data} onChange={setData} />
          </CampoEtichettato>
          <Pulsante type="submit">New daily report</Pulsante>
        </form>
        <p className="nota">The note and ad-hoc fields are filled in below, once the day is selected.</p>
      </Sezione>
      {scelto !== null &&
        (datiScelto === null ? (
          <Sezione titolo="Selected day">
            <p className="nota">Loading…</p>
          </Sezione>
        ) : (
          <PannelloGiorno
            key={scelto}
            percorso={percorso}
            dati={datiScelto}
            campiAttivi={campi.dati.filter((c) => c.attivo)}
          />
        ))}
      <CampiAdHoc percorso={percorso} campi={campi.dati} />
      <DialogoConfermaEliminazione
        aperto={daEliminare !== null}
        onApertoChange={(aperto) => {
          if (!aperto) setDaEliminare(null);
        }}
        titolo="Delete daily report"
        descrizione={`The daily report for ${formatoData(daEliminare?.data)} and all its field values will be permanently deleted. This cannot be undone.`}
        onConferma={() => {
          if (daEliminare) void elimina(daEliminare);
        }}
      />
    </div>
  );
}
