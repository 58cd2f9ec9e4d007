// The task table beside the time line: a sticky header whose columns the
// user widens by dragging, and only the rows in view, 28 px each.
import { type PointerEvent as EventoPuntatore, type Ref, type UIEvent, useCallback, useEffect, useState } from "react";
import { inSottoalberoWbs } from "../../engine";
import type { RigaGantt } from "../../servizi/trasporto/risultati";
import { CellaGanttModificabile } from "./CellaGanttModificabile";
import {
  COLONNE_GANTT,
  type ColonnaGantt,
  type LarghezzeColonne,
  larghezzaTabella,
  larghezzaTrascinata,
  larghezzeInVista,
  leggiLarghezzeColonne,
  scriviLarghezzeColonne,
} from "./colonne";
import { parteData } from "./tipi";
import { ALTEZZA_RIGA, ALTEZZA_TESTATA, type IntervalloRighe } from "./virtuale";

const RIENTRO_LIVELLO = 14;

function useLarghezzeColonne() {
  const [larghezze, setLarghezze] = useState<LarghezzeColonne>(leggiLarghezzeColonne);

  const trascina = (colonna: ColonnaGantt, evento: EventoPuntatore) => {
    evento.preventDefault();
    const x0 = evento.clientX;
    const allInizio = larghezze[colonna.id];
    const nuova = (e: PointerEvent) => ({ ...larghezze, [colonna.id]: larghezzaTrascinata(colonna, allInizio, e.clientX - x0) });
    const muovi = (e: PointerEvent) => setLarghezze(nuova(e));
    const fine = (e: PointerEvent) => {
      window.removeEventListener("pointermove", muovi);
      window.removeEventListener("pointerup", fine);
      const finali = nuova(e);
      setLarghezze(finali);
      scriviLarghezzeColonne(finali);
    };
    window.addEventListener("pointermove", muovi);
    window.addEventListener("pointerup", fine);
  };
  return { larghezze, trascina };
}

/** The element's inner width, followed as it changes. */
function useLarghezzaInterna(): [number, (el: HTMLDivElement | null) => void] {
  const [elemento, setElemento] = useState<HTMLDivElement | null>(null);
  const [larghezza, setLarghezza] = useState(0);
  useEffect(() => {
    if (elemento === null) return;
    const osservatore = new ResizeObserver(() => setLarghezza(elemento.clientWidth));
    osservatore.observe(elemento);
    setLarghezza(elemento.clientWidth);
    return () => osservatore.disconnect();
  }, [elemento]);
  return [larghezza, setElemento];
}

export function TabellaGantt({
  righe,
  intervallo,
  codicePerimetro,
  scorrimentoRef,
  onScroll,
  onSalvaData,
  onSalvaPredecessori,
}: {
  righe: readonly RigaGantt[];
  intervallo: IntervalloRighe;
  codicePerimetro: string | null;
  scorrimentoRef: Ref<HTMLDivElement>;
  onScroll(e: UIEvent<HTMLDivElement>): void;
  onSalvaData(riga: RigaGantt, campo: "inizio" | "fine", valore: string): void;
  onSalvaPredecessori(riga: RigaGantt, testo: string): void;
}) {
  const { larghezze: salvate, trascina } = useLarghezzeColonne();
  const [vista, osserva] = useLarghezzaInterna();
  const larghezze = larghezzeInVista(salvate, vista);
  const larghezzaTotale = larghezzaTabella(larghezze);
  const stile = (id: ColonnaGantt["id"]) => ({ width: larghezze[id] });
  const riferimento = useCallback(
    (el: HTMLDivElement | null) => {
      osserva(el);
      if (typeof scorrimentoRef === "function") scorrimentoRef(el);
      else if (scorrimentoRef) scorrimentoRef.current = el;
    },
    [osserva, scorrimentoRef],
  );

  const visibili = righe.slice(intervallo.primo, intervallo.fine).map((r, k) => {
    const indice = intervallo.primo + k;
    const fuori = codicePerimetro !== null && !inSottoalberoWbs(r.wbs, codicePerimetro);
    return (
      <div
        key={r.id}
        className={fuori ? "gantt-tabella-riga fuori-perimetro" : "gantt-tabella-riga"}
        style={{ top: indice * ALTEZZA_RIGA }}
        data-uid={r.uid}
      >
        <div className="gantt-cella" style={stile("wbs")}>{r.wbs ?? "—"}</div>
        <div className="gantt-cella gantt-nome" style={{ ...stile("nome"), paddingLeft: 4 + r.livello * RIENTRO_LIVELLO }} title={r.nome}>
          {r.riepilogo ? <b>{r.nome}</b> : r.nome}
        </div>
        <div className="gantt-cella" style={stile("inizio")}>
          <CellaGanttModificabile
            valore={parteData(r.inizio) ?? ""}
            data
            etichetta={`Start of ${r.nome}`}
            disabilitata={r.riepilogo}
            onSalva={(v) => onSalvaData(r, "inizio", v)}
          />
        </div>
        <div className="gantt-cella" style={stile("fine")}>
          <CellaGanttModificabile
            valore={parteData(r.fine) ?? ""}
            data
            etichetta={`Finish of ${r.nome}`}
            disabilitata={r.riepilogo}
            onSalva={(v) => onSalvaData(r, "fine", v)}
          />
        </div>
        <div className="gantt-cella" style={stile("pred")}>
          <CellaGanttModificabile
            valore={r.predecessori.join(", ")}
            data={false}
            etichetta={`Predecessors of ${r.nome}`}
            disabilitata={r.riepilogo}
            onSalva={(v) => onSalvaPredecessori(r, v)}
          />
        </div>
        <div className="gantt-cella numero" style={stile("pct")}>{Math.round(r.pct)}</div>
      </div>
    );
  });

  return (
    <div className="gantt-tabella" ref={riferimento} onScroll={onScroll} data-testid="gantt-tabella">
      <div style={{ width: larghezzaTotale, height: ALTEZZA_TESTATA + righe.length * ALTEZZA_RIGA }}>
        <div className="gantt-tabella-testata" style={{ height: ALTEZZA_TESTATA }} role="row">
          {COLONNE_GANTT.map((c) => (
            <div key={c.id} className="gantt-intestazione" style={stile(c.id)} role="columnheader">
              {c.intestazione}
              <span
                className="maniglia-larghezza"
                aria-hidden
                data-colonna={c.id}
                onPointerDown={(e) => trascina(c, e)}
              />
            </div>
          ))}
        </div>
        <div className="gantt-tabella-corpo" style={{ height: righe.length * ALTEZZA_RIGA }}>
          {visibili}
        </div>
      </div>
    </div>
  );
}
