// The Status Report screen: the sections and the company name on the left,
// the document's preview on the right, saved as HTML through the back end or
// printed (and so made into a PDF) by the system's print dialog. The dataset
// is rebuilt when a list or the context changes, the body when the dataset
// or the sections change, the frame alone for the company and the author; a
// build overtaken by newer inputs never reaches the preview.
import { useEffect, useMemo, useRef, useState } from "react";
import { PannelloVuoto } from "../../componenti/pezzi";
import { AnteprimaReport } from "../../report";
import { MANCANTE } from "../../servizi/formati/formato";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { corpoReport, documentoStatusReport, type CorpoReport } from "../../report/stato/costruisciReport";
import type { DatiReport } from "../../report/stato/datiReport";
import { PannelloEsporta, PannelloSezioni } from "../../report/stato/PannelliReport";
import { SEZIONI_PREDEFINITE, type FlagSezioni } from "../../report/stato/sezioniReport";
import { useDatiReport } from "../../report/stato/useDatiReport";
import "../../report/stato/report.css";

/** The body of the latest dataset and sections; an older build finishing late is dropped. */
function useCorpo(dati: DatiReport | null, sezioni: FlagSezioni): (CorpoReport & { dati: DatiReport }) | null {
  const [corpo, setCorpo] = useState<(CorpoReport & { dati: DatiReport }) | null>(null);
  useEffect(() => {
    if (dati === null) return;
    let valido = true;
    void corpoReport(dati, sezioni).then((c) => {
      if (valido) setCorpo({ ...c, dati });
    });
    return () => {
      valido = false;
    };
  }, [dati, sezioni]);
  return corpo;
}

export function SchermataReport() {
  const percorso = statoProgetto((s) => s.percorso);
  const attoreId = statoProgetto((s) => s.attoreId);
  const userName = statoProgetto((s) => s.userName);
  const dati = useDatiReport();
  const [sezioni, setSezioni] = useState<FlagSezioni>(SEZIONI_PREDEFINITE);
  const [azienda, setAzienda] = useState("");
  const corpo = useCorpo(dati, sezioni);
  const frame = useRef<HTMLIFrameElement>(null);
  const autore = attoreId === null ? MANCANTE : userName;

  const documento = useMemo(
    () => (corpo === null ? null : documentoStatusReport(corpo.dati, corpo, { nomeAzienda: azienda, autore })),
    [corpo, azienda, autore],
  );

  if (percorso === null) return <PannelloVuoto>Open or create a project to generate a report.</PannelloVuoto>;
  if (documento === null) return <PannelloVuoto>Loading…</PannelloVuoto>;

  return (
    <div className="schermata schermata-report">
      <div className="report-opzioni">
        <PannelloSezioni titolo="Sections" sezioni={sezioni} onCambia={setSezioni} />
        <fieldset>
          <legend>Header / footer</legend>
          <label htmlFor="report-azienda" className="campo-etichetta">
            Company name (optional)
          </label>
          <input id="report-azienda" type="text" value={azienda} onChange={(e) => setAzienda(e.target.value)} />
          <p className="nota">
            Author: {attoreId === null ? "no active user" : userName}. Status date, scope and baseline come from the context bar above.
          </p>
        </fieldset>
        <PannelloEsporta documento={documento} frame={frame} titolo="Export report" nomePredefinito="report.html">
          <p className="nota">
            PDF export uses the system print dialog&apos;s &quot;Save as PDF&quot;, not a separate converter.
          </p>
        </PannelloEsporta>
      </div>
      <div className="report-anteprima">
        <AnteprimaReport ref={frame} titolo="Report preview" documento={documento} />
      </div>
    </div>
  );
}
