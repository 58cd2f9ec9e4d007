// The time line: month bands and day numbers on top; weekends, holidays,
// the day grid and the status date behind; the bars of the rows in view
// and the arrows between them in front.
import { useCallback, useEffect, useMemo, useState } from "react";
import { Suggerimento } from "../../componenti/Suggerimento";
import { giornoDaData, inSottoalberoWbs } from "../../engine";
import type { RigaGantt } from "../../servizi/trasporto/risultati";
import { etichettaEntra, fasceTestata, type BarraGantt, type FasciaMese, type LayoutGantt } from "./layout";
import { dataDiStatoValida, righeSuggerimento } from "./suggerimento";
import {
  ALTEZZA_RIGA,
  ALTEZZA_TESTATA,
  frecceDaDisegnare,
  giorniDaDisegnare,
  type IntervalloGiorni,
  type IntervalloRighe,
  percorsoFreccia,
} from "./virtuale";

const ALTEZZA_MESI = 20;
const ALTEZZA_NUMERI = 22;
const PX_NUMERI_GIORNO = 8;
const PX_GRIGLIA = 4;
const ALTEZZA_BARRA = 12;
const ALTEZZA_BASELINE = 4;
const ALTEZZA_PARENTESI = 8;
const LATO_MILESTONE = 10;

function Testata({ layout, p, giorni }: { layout: LayoutGantt; p: number; giorni: IntervalloGiorni }) {
  const fasce = useMemo(() => fasceTestata(layout.giorni, p), [layout, p]);
  const da = giorni.primo * p;
  const a = giorni.fine * p;
  const inVista = (f: FasciaMese) => f.left < a && f.left + f.width > da;
  return (
    <div className="gantt-linea-testata" style={{ width: layout.larghezzaPx, height: ALTEZZA_TESTATA }}>
      {fasce.alto.filter(inVista).map((f) => (
        <div key={f.left} className="gantt-mese" title={f.etichetta} style={{ left: f.left, width: f.width, height: ALTEZZA_MESI }}>
          {etichettaEntra(f) && f.etichetta}
        </div>
      ))}
      {p < PX_NUMERI_GIORNO &&
        fasce.basso.filter(inVista).map((f) => (
          <div
            key={f.left}
            className="gantt-mese basso"
            title={f.etichetta}
            style={{ left: f.left, width: f.width, top: ALTEZZA_MESI, height: ALTEZZA_NUMERI }}
          >
            {etichettaEntra(f) && f.etichetta}
          </div>
        ))}
      {p >= PX_NUMERI_GIORNO &&
        layout.giorni.slice(giorni.primo, giorni.fine).map((g, k) => (
          <div
            key={g.giorno}
            className={g.festivo ? "gantt-numero festivo" : g.weekend ? "gantt-numero weekend" : "gantt-numero"}
            style={{ left: (giorni.primo + k) * p, width: p, height: ALTEZZA_NUMERI }}
          >
            {Number(g.iso.slice(8, 10))}
          </div>
        ))}
    </div>
  );
}

function Sfondo({
  layout,
  p,
  giorni,
  altezza,
  statusDate,
}: {
  layout: LayoutGantt;
  p: number;
  giorni: IntervalloGiorni;
  altezza: number;
  statusDate: string | null;
}) {
  let xStato: number | null = null;
  if (statusDate !== null && layout.giorni.length > 0) {
    const x = (giornoDaData(statusDate) - layout.giorni[0].giorno) * p;
    if (x >= 0 && x <= layout.larghezzaPx) xStato = x;
  }
  return (
    <>
      {layout.giorni.slice(giorni.primo, giorni.fine).map((g, k) =>
        g.festivo || g.weekend ? (
          <div
            key={g.giorno}
            className={g.festivo ? "gantt-colonna festivo" : "gantt-colonna weekend"}
            style={{ left: (giorni.primo + k) * p, width: p, height: altezza }}
          />
        ) : null,
      )}
      {p >= PX_GRIGLIA && (
        <div className="gantt-griglia" style={{ width: layout.larghezzaPx, height: altezza, backgroundSize: `${p}px 100%` }} />
      )}
      {xStato !== null && (
        <div className="gantt-data-stato" style={{ left: xStato, height: altezza }} title={`Status date: ${statusDate}`} />
      )}
    </>
  );
}

function Contenuto({ riga, righeSugg }: { riga: RigaGantt; righeSugg: string[] }) {
  return (
    <div className="gantt-suggerimento">
      <b>{riga.nome}</b>
      {righeSugg.map((r) => (
        <div key={r}>{r}</div>
      ))}
    </div>
  );
}

function FormaTask({
  riga,
  barra,
  indice,
  statusDate,
  spi,
}: {
  riga: RigaGantt;
  barra: BarraGantt;
  indice: number;
  statusDate: string;
  spi: number | null | undefined;
}) {
  const mezzo = indice * ALTEZZA_RIGA + ALTEZZA_RIGA / 2;
  const suggerimento = () => <Contenuto riga={riga} righeSugg={righeSuggerimento(riga, statusDate, spi)} />;
  if (barra.milestone) {
    return (
      <Suggerimento testo={suggerimento()}>
        <div
          className={barra.critico ? "gantt-milestone critico" : "gantt-milestone"}
          data-task={riga.uid}
          style={{ left: barra.x - LATO_MILESTONE / 2, top: mezzo - LATO_MILESTONE / 2, width: LATO_MILESTONE, height: LATO_MILESTONE }}
        />
      </Suggerimento>
    );
  }
  if (barra.riepilogo) {
    return (
      <div
        className="gantt-riepilogo"
        data-task={riga.uid}
        style={{ left: barra.xInizio, top: mezzo - ALTEZZA_PARENTESI / 2, width: barra.larghezza, height: ALTEZZA_PARENTESI }}
      />
    );
  }
  const pieno = Math.min(100, Math.max(0, barra.pct));
  return (
    <>
      {barra.baseline && (
        <div
          className="gantt-baseline"
          data-task={riga.uid}
          style={{ left: barra.baseline.x, top: mezzo - 2 - ALTEZZA_BASELINE, width: barra.baseline.larghezza, height: ALTEZZA_BASELINE }}
        />
      )}
      <Suggerimento testo={suggerimento()}>
        <div
          className={barra.critico ? "gantt-barra critico" : "gantt-barra"}
          data-task={riga.uid}
          style={{ left: barra.x, top: mezzo + 3 - ALTEZZA_BARRA / 2, width: barra.larghezza, height: ALTEZZA_BARRA }}
        >
          <div className="gantt-riempimento" style={{ width: `${pieno}%` }} />
        </div>
      </Suggerimento>
    </>
  );
}

function Frecce({ layout, intervallo, p }: { layout: LayoutGantt; intervallo: IntervalloRighe; p: number }) {
  // The layer covers the drawn rows and one more either side.
  const primo = Math.max(0, intervallo.primo - 1);
  const altezza = (intervallo.fine + 1 - primo) * ALTEZZA_RIGA;
  return (
    <svg
      className="gantt-frecce"
      width={layout.larghezzaPx}
      height={altezza}
      style={{ top: primo * ALTEZZA_RIGA }}
      aria-hidden
    >
      <defs>
        <marker id="gantt-freccia" viewBox="0 0 8 8" refX="7" refY="4" markerWidth="6" markerHeight="6" orient="auto">
          <path d="M0,0 L8,4 L0,8 z" />
        </marker>
      </defs>
      <g transform={`translate(0 ${-primo * ALTEZZA_RIGA})`}>
        {frecceDaDisegnare(layout.frecce, intervallo).map((f, k) => (
          <path key={k} d={percorsoFreccia(f, p)} markerEnd="url(#gantt-freccia)" />
        ))}
      </g>
    </svg>
  );
}

/** The day columns to build for what the pane shows sideways. */
function useGiorniInVista(layout: LayoutGantt, p: number, scorrimentoRef: (elemento: HTMLDivElement | null) => void) {
  const [elemento, setElemento] = useState<HTMLDivElement | null>(null);
  const [vista, setVista] = useState({ sinistra: 0, larghezza: globalThis.innerWidth ?? 1200 });
  const ref = useCallback(
    (el: HTMLDivElement | null) => {
      setElemento(el);
      scorrimentoRef(el);
    },
    [scorrimentoRef],
  );
  useEffect(() => {
    if (!elemento || typeof ResizeObserver === "undefined") return;
    const osservatore = new ResizeObserver(() => setVista((v) => ({ ...v, larghezza: elemento.clientWidth })));
    osservatore.observe(elemento);
    return () => osservatore.disconnect();
  }, [elemento]);
  const onScroll = () => {
    if (elemento) setVista((v) => (v.sinistra === elemento.scrollLeft ? v : { ...v, sinistra: elemento.scrollLeft }));
  };
  return { giorni: giorniDaDisegnare(vista.sinistra, vista.larghezza, p, layout.giorni.length), ref, onScroll };
}

export function LineaTempoGantt({
  righe,
  layout,
  p,
  intervallo,
  dipendenze,
  statusDate,
  codicePerimetro,
  spiPerUid,
  scorrimentoRef,
}: {
  righe: readonly RigaGantt[];
  layout: LayoutGantt;
  p: number;
  intervallo: IntervalloRighe;
  dipendenze: boolean;
  /** The context's status date as shown ("—" without one). */
  statusDate: string;
  codicePerimetro: string | null;
  spiPerUid: ReadonlyMap<string, number | null>;
  scorrimentoRef(elemento: HTMLDivElement | null): void;
}) {
  const altezza = righe.length * ALTEZZA_RIGA;
  const { giorni, ref, onScroll } = useGiorniInVista(layout, p, scorrimentoRef);
  const dataStato = dataDiStatoValida(statusDate);
  const barraDi = useMemo(() => new Map(layout.barre.map((b) => [b.id, b])), [layout]);
  // The day layers change only with the layout or the block of days in view.
  const { primo, fine } = giorni;
  const testata = useMemo(() => <Testata layout={layout} p={p} giorni={{ primo, fine }} />, [layout, p, primo, fine]);
  const sfondo = useMemo(
    () => <Sfondo layout={layout} p={p} giorni={{ primo, fine }} altezza={altezza} statusDate={dataStato} />,
    [layout, p, primo, fine, altezza, dataStato],
  );

  const forme = [];
  for (let i = intervallo.primo; i < intervallo.fine; i++) {
    const riga = righe[i];
    const barra = barraDi.get(riga.id);
    if (!barra) continue;
    const fuori = codicePerimetro !== null && !inSottoalberoWbs(riga.wbs, codicePerimetro);
    forme.push(
      <div key={riga.id} className={fuori ? "gantt-forme fuori-perimetro" : "gantt-forme"}>
        <FormaTask riga={riga} barra={barra} indice={i} statusDate={statusDate} spi={spiPerUid.get(riga.uid)} />
      </div>,
    );
  }

  return (
    <div className="gantt-linea" ref={ref} onScroll={onScroll} data-testid="gantt-linea">
      <div style={{ width: layout.larghezzaPx, height: ALTEZZA_TESTATA + altezza }}>
        {testata}
        <div className="gantt-linea-corpo" style={{ width: layout.larghezzaPx, height: altezza }}>
          {sfondo}
          {forme}
          {dipendenze && <Frecce layout={layout} intervallo={intervallo} p={p} />}
        </div>
      </div>
    </div>
  );
}
