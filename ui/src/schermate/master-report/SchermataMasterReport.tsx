// The Master Report screen: the period, the sections and attachments, the
// company name and the export on the left, the document's preview on the
// right. Each gathered part reloads when its own inputs change; the days,
// read with their data in one call, and the unlinked entries are written
// once per period, and the document is regenerated from them whenever
// anything it shows changes. A generation
// overtaken by newer inputs never reaches the preview, and none starts from
// the parts of an earlier period while the new period's are on their way.
import { useEffect, useRef, useState } from "react";
import { CampoData } from "../../componenti/CampoData";
import { PannelloVuoto } from "../../componenti/pezzi";
import { AnteprimaReport } from "../../report";
import { useDatiComando, useDatiComandoConArgomenti } from "../../servizi/trasporto/datiComando";
import { MANCANTE } from "../../servizi/formati/formato";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { useDatiReport } from "../../report/stato/useDatiReport";
import { PannelloEsporta, PannelloSezioni } from "../../report/stato/PannelliReport";
import { SEZIONI_PREDEFINITE, type FlagSezioni } from "../../report/stato/sezioniReport";
import type { RigaStoricoProgetto } from "../../servizi/trasporto/risultati";
import {
  costruisciMaster,
  inSospeso,
  partiPeriodo,
  riepilogoPeriodo,
  TITOLO_OPEN_POINT,
  TITOLO_PUNCH,
  type Allegati,
  type GiornoMaster,
  type PartiPeriodo,
} from "./documentoMaster";
import { periodoPredefinito, periodoValido } from "./periodo";
import "../../report/stato/report.css";

const RITARDO_AZIENDA = 400;
const NESSUN_GIORNO: GiornoMaster[] = [];

/** The text as typed, once typing has paused for `ms`. */
function useRitardato(testo: string, ms: number): string {
  const [ritardato, setRitardato] = useState(testo);
  useEffect(() => {
    const t = setTimeout(() => setRitardato(testo), ms);
    return () => clearTimeout(t);
  }, [testo, ms]);
  return ritardato;
}

export function SchermataMasterReport() {
  const percorso = statoProgetto((s) => s.percorso);
  const attoreId = statoProgetto((s) => s.attoreId);
  const userName = statoProgetto((s) => s.userName);
  const [periodo, setPeriodo] = useState(periodoPredefinito);
  const [sezioni, setSezioni] = useState<FlagSezioni>(SEZIONI_PREDEFINITE);
  const [allegati, setAllegati] = useState<Allegati>({ punchList: true, openPoint: true });
  const [azienda, setAzienda] = useState("");
  const aziendaRitardata = useRitardato(azienda, RITARDO_AZIENDA);
  const [documento, setDocumento] = useState<string | null>(null);
  const frame = useRef<HTMLIFrameElement>(null);

  const valido = periodoValido(periodo.da, periodo.a);
  const punch = useDatiComando("punch_list_elenco", percorso);
  const openPoint = useDatiComando("open_point_elenco", percorso);
  const argomentiPeriodo = valido ? { da: periodo.da, a: periodo.a } : null;
  const letti = useDatiComandoConArgomenti("daily_report_dati_periodo", percorso, argomentiPeriodo);
  const storico = useDatiComandoConArgomenti("storico_avanzamento_senza_giorno", percorso, argomentiPeriodo);
  // Days that could not be read leave the report without days, with the loading notice.
  // An answer kept from an earlier period reads as none.
  const giorni: GiornoMaster[] | null = letti.fallito ? NESSUN_GIORNO : letti.attuale ? letti.dati : null;
  const voci = storico.attuale ? storico.dati : null;
  const dati = useDatiReport();
  const autore = attoreId === null ? MANCANTE : userName;

  // The period's parts, written once per period and kept across switches,
  // with the inputs they were written from.
  const [periodoScritto, setPeriodoScritto] = useState<
    (PartiPeriodo & { da: GiornoMaster[]; voci: RigaStoricoProgetto[] }) | null
  >(null);
  useEffect(() => {
    if (giorni === null || voci === null) return;
    let attuale = true;
    void partiPeriodo({ giorni, nonCollegate: voci }).then((parti) => {
      if (attuale) setPeriodoScritto({ ...parti, da: giorni, voci });
    });
    return () => {
      attuale = false;
    };
  }, [giorni, voci]);

  useEffect(() => {
    if (!valido || dati === null || giorni === null || voci === null || punch.dati === null || openPoint.dati === null)
      return;
    if (periodoScritto === null || periodoScritto.da !== giorni || periodoScritto.voci !== voci) return;
    let attuale = true;
    void costruisciMaster(
      {
        da: periodo.da,
        a: periodo.a,
        giorni,
        nonCollegate: voci,
        dati,
        sezioni,
        allegati,
        punch: punch.dati,
        openPoint: openPoint.dati,
        azienda: aziendaRitardata,
        autore,
      },
      new Date(),
      periodoScritto,
    ).then((testo) => {
      if (attuale) setDocumento(testo);
    });
    return () => {
      attuale = false;
    };
  }, [valido, periodo, giorni, voci, periodoScritto, punch.dati, openPoint.dati, dati, sezioni, allegati, aziendaRitardata, autore]);

  if (percorso === null) return <PannelloVuoto>Open or create a project to generate a Master report.</PannelloVuoto>;

  const pannelloPeriodo = (
    <fieldset>
      <legend>Period</legend>
      <label htmlFor="master-da" className="campo-etichetta">
        From
      </label>
      <CampoData id="master-da" value={periodo.da} onChange={(da) => setPeriodo((p) => ({ ...p, da }))} />
      <label htmlFor="master-a" className="campo-etichetta">
        To
      </label>
      <CampoData id="master-a" value={periodo.a} onChange={(a) => setPeriodo((p) => ({ ...p, a }))} />
      {valido ? (
        <p className="nota">{riepilogoPeriodo(giorni?.length ?? 0, voci?.length ?? 0)} in this period</p>
      ) : (
        <p className="nota">Pick a valid period (start date on or before end date).</p>
      )}
    </fieldset>
  );

  if (!valido)
    return (
      <div className="schermata schermata-report schermata-master-report">
        <div className="report-opzioni">{pannelloPeriodo}</div>
      </div>
    );
  if (documento === null) return <PannelloVuoto>Loading…</PannelloVuoto>;

  const attiviPunch = inSospeso(punch.dati ?? []).length;
  const attiviOpen = inSospeso(openPoint.dati ?? []).length;

  return (
    <div className="schermata schermata-report schermata-master-report">
      <div className="report-opzioni">
        {pannelloPeriodo}
        <PannelloSezioni titolo="Sections (final EVM snapshot)" sezioni={sezioni} onCambia={setSezioni} />
        <fieldset>
          <legend>Attachments</legend>
          <label>
            <input
              type="checkbox"
              checked={allegati.punchList}
              onChange={(e) => setAllegati((a) => ({ ...a, punchList: e.target.checked }))}
            />
            {TITOLO_PUNCH} ({attiviPunch} outstanding)
          </label>
          <label>
            <input
              type="checkbox"
              checked={allegati.openPoint}
              onChange={(e) => setAllegati((a) => ({ ...a, openPoint: e.target.checked }))}
            />
            {TITOLO_OPEN_POINT} ({attiviOpen} outstanding)
          </label>
        </fieldset>
        <fieldset>
          <legend>Header / footer</legend>
          <label htmlFor="master-azienda" className="campo-etichetta">
            Company name (optional)
          </label>
          <input id="master-azienda" type="text" value={azienda} onChange={(e) => setAzienda(e.target.value)} />
          <p className="nota">Author: {attoreId === null ? "no active user" : userName}.</p>
        </fieldset>
        <PannelloEsporta documento={documento} frame={frame} titolo="Export master report" nomePredefinito="master-report.html" />
      </div>
      <div className="report-anteprima">
        <AnteprimaReport ref={frame} titolo="Master report preview" documento={documento} scambio />
      </div>
    </div>
  );
}
