// The Gantt screen: the open project's tasks as a table and a time line kept
// in step, with editable dates and predecessors and the planning export.
import { lazy, Suspense, type UIEvent, useCallback, useEffect, useMemo, useState } from "react";
import { Group, Panel, Separator } from "react-resizable-panels";
import { PannelloVuoto } from "../../componenti/pezzi";
import { type DatiMonitoraggio, puntoDelContesto, serieMonitoraggio } from "../../engine";
import { useDatiComando, useDatiComandoConArgomenti } from "../../servizi/trasporto/datiComando";
import { MANCANTE } from "../../servizi/formati/formato";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { BarraSuperioreGantt } from "./BarraSuperioreGantt";
import { larghezzaTabella, leggiLarghezzeColonne } from "./colonne";
import { calcolaLayoutGantt } from "./layout";
import { LineaTempoGantt } from "./LineaTempoGantt";
import { salvaData, salvaPredecessori } from "./salvataggi";
import { TabellaGantt } from "./TabellaGantt";
import { baselineConfrontata, calendarioInUso, type RigaAssegnazione } from "./tipi";
import { ALTEZZA_RIGA, ALTEZZA_TESTATA, righeDaDisegnare } from "./virtuale";
import { type IdZoom, leggiZoomSalvato, pxGiorno, salvaZoom, zoomAccanto } from "./zoom";
import "./gantt.css";

const NESSUNA_ASSEGNAZIONE: RigaAssegnazione[] = [];
// Room for the table's vertical scroll bar beside its columns.
const MARGINE_TABELLA = 16;

// The export and the report kit behind it load when the dialog first opens.
const DialogoEsportazionePianificazione = lazy(async () => ({
  default: (await import("./esportazione/DialogoEsportazionePianificazione")).DialogoEsportazionePianificazione,
}));

/** Each task's SPI at the context's status point; a task the point did not measure is absent. */
function spiDelContesto(dati: DatiMonitoraggio | null, snapshotId: number | null, statusDate: string): Map<string, number | null> {
  const spi = new Map<string, number | null>();
  if (dati === null) return spi;
  try {
    const punto = puntoDelContesto(serieMonitoraggio(dati), { snapshotId, statusDate });
    for (const [uid, misure] of Object.entries(punto?.perTask ?? {})) spi.set(uid, misure.spi);
  } catch {
    // A dataset the engine cannot read only costs the tooltips their SPI.
  }
  return spi;
}

/** Scrolling of the two panes: the table leads, the time line follows. */
function useScorrimento(onZoom: (verso: -1 | 1) => void) {
  const [tabella, setTabella] = useState<HTMLDivElement | null>(null);
  const [linea, setLinea] = useState<HTMLDivElement | null>(null);
  const [scrollTop, setScrollTop] = useState(0);
  const [altezzaVista, setAltezzaVista] = useState(() => globalThis.innerHeight ?? 800);

  useEffect(() => {
    if (!tabella || typeof ResizeObserver === "undefined") return;
    const osservatore = new ResizeObserver(() => setAltezzaVista(Math.max(0, tabella.clientHeight - ALTEZZA_TESTATA)));
    osservatore.observe(tabella);
    return () => osservatore.disconnect();
  }, [tabella]);

  useEffect(() => {
    if (!linea) return;
    const rotella = (e: WheelEvent) => {
      if (e.ctrlKey) {
        e.preventDefault();
        if (e.deltaY !== 0) onZoom(e.deltaY < 0 ? -1 : 1);
        return;
      }
      if (!tabella || Math.abs(e.deltaY) < Math.abs(e.deltaX)) return;
      e.preventDefault();
      const unita = e.deltaMode === 1 ? ALTEZZA_RIGA : e.deltaMode === 2 ? tabella.clientHeight : 1;
      tabella.scrollTop += e.deltaY * unita;
    };
    linea.addEventListener("wheel", rotella, { passive: false });
    return () => linea.removeEventListener("wheel", rotella);
  }, [linea, tabella, onZoom]);

  const onScroll = useCallback(
    (e: UIEvent<HTMLDivElement>) => {
      const top = e.currentTarget.scrollTop;
      setScrollTop(top);
      if (linea) linea.scrollTop = top;
    },
    [linea],
  );
  return { setTabella, setLinea, scrollTop, altezzaVista, onScroll };
}

export function SchermataGantt() {
  const contesto = statoProgetto();
  const { percorso } = contesto;
  const righe = useDatiComandoConArgomenti("gantt_elenco", percorso, { baselineId: contesto.baselineId });
  const calendari = useDatiComando("calendari_elenco", percorso);
  const monitoraggio = useDatiComando("dati_monitoraggio", percorso);
  const perimetri = useDatiComando("perimetri_elenco", percorso);
  const assegnazioni = useDatiComando("assegnazioni_elenco", percorso);
  const baseline = useDatiComando("baseline_elenco", percorso);

  // The screen is rebuilt whenever its tab comes back: the zoom comes back from storage.
  const [zoom, setZoomInVista] = useState<IdZoom>(leggiZoomSalvato);
  const cambiaZoom = useCallback((verso: -1 | 1) => {
    setZoomInVista((z) => {
      const nuovo = zoomAccanto(z, verso);
      salvaZoom(nuovo);
      return nuovo;
    });
  }, []);
  const setZoom = useCallback((id: IdZoom) => {
    setZoomInVista(id);
    salvaZoom(id);
  }, []);
  const [dipendenze, setDipendenze] = useState(true);
  const [esportazione, setEsportazione] = useState(false);
  const scorrimento = useScorrimento(cambiaZoom);

  const p = pxGiorno(zoom);
  const calendario = calendarioInUso(calendari.dati);
  const layout = useMemo(() => (righe.dati ? calcolaLayoutGantt(righe.dati, calendario, p) : null), [righe.dati, calendario, p]);
  const spiPerUid = useMemo(
    () => spiDelContesto(monitoraggio.dati, contesto.snapshotId, contesto.statusDate),
    [monitoraggio.dati, contesto.snapshotId, contesto.statusDate],
  );
  const baselineNome = baselineConfrontata(baseline.dati, contesto.baselineId, contesto.baseline);
  const codicePerimetro = perimetri.dati?.find((s) => s.id === contesto.scopeId)?.codiceWbs ?? null;

  if (percorso === null) return <PannelloVuoto>Open or create a project to see the Gantt chart.</PannelloVuoto>;
  if (righe.dati === null || layout === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  if (layout.conDate === 0) return <PannelloVuoto>No task with planned dates to show.</PannelloVuoto>;

  const tutte = righe.dati;
  const intervallo = righeDaDisegnare(scorrimento.scrollTop, scorrimento.altezzaVista, tutte.length);

  return (
    <div className="schermata schermata-gantt">
      <BarraSuperioreGantt
        layout={layout}
        calendario={calendario}
        baseline={baselineNome}
        zoom={zoom}
        onZoom={setZoom}
        dipendenze={dipendenze}
        onDipendenze={setDipendenze}
        onEsporta={() => setEsportazione(true)}
      />
      <Group orientation="horizontal" className="gantt-riquadri">
        {/* Wide enough for every column of the table, as far as the time line's minimum allows. */}
        <Panel defaultSize={larghezzaTabella(leggiLarghezzeColonne()) + MARGINE_TABELLA} minSize="20%">
          <TabellaGantt
            righe={tutte}
            intervallo={intervallo}
            codicePerimetro={codicePerimetro}
            scorrimentoRef={scorrimento.setTabella}
            onScroll={scorrimento.onScroll}
            onSalvaData={(riga, campo, valore) => void salvaData(percorso, riga, campo, valore)}
            onSalvaPredecessori={(riga, testo) => void salvaPredecessori(percorso, riga, testo)}
          />
        </Panel>
        <Separator className="gantt-separatore" />
        <Panel minSize="30%">
          <LineaTempoGantt
            righe={tutte}
            layout={layout}
            p={p}
            intervallo={intervallo}
            dipendenze={dipendenze}
            statusDate={contesto.statusDate}
            codicePerimetro={codicePerimetro}
            spiPerUid={spiPerUid}
            scorrimentoRef={scorrimento.setLinea}
          />
        </Panel>
      </Group>
      {esportazione && (
        <Suspense fallback={null}>
          <DialogoEsportazionePianificazione
            aperto
            onApertoChange={setEsportazione}
            righe={tutte}
            calendario={calendario}
            assegnazioni={assegnazioni.dati ?? NESSUNA_ASSEGNAZIONE}
            nomeProgetto={contesto.projectName}
            baseline={baselineNome ?? MANCANTE}
            perimetro={contesto.perimetro}
            autore={contesto.userName}
          />
        </Suspense>
      )}
    </div>
  );
}
