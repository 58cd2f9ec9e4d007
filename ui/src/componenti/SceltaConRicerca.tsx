// A choice among many items (tasks, resources): a button showing the chosen
// item opens a search field over the list. Only the rows in view are drawn,
// so a list of fifty thousand costs what one of thirty does. From the
// keyboard: Enter, Space, Down or any letter opens it; typing filters; Up,
// Down, Page Up and Page Down move; Enter picks; Escape closes.
import * as Popover from "@radix-ui/react-popover";
import { defaultRangeExtractor, useVirtualizer } from "@tanstack/react-virtual";
import { type KeyboardEvent, useEffect, useId, useMemo, useRef, useState } from "react";
import { IconaGiu } from "./icone";

export interface VoceScelta {
  valore: string;
  etichetta: string;
}

export interface PropsSceltaConRicerca {
  /** The button's id, for a label to point at. */
  id?: string;
  voci: readonly VoceScelta[];
  /** The chosen item's value; the empty text while none is. */
  valore: string;
  onScegli(valore: string): void;
  /** What the button says while nothing is chosen. */
  segnaposto?: string;
  /** The search field's accessible name. */
  etichettaRicerca?: string;
  disabled?: boolean;
}

const ALTEZZA_VOCE = 28;
const VOCI_IN_VISTA = 8;

/**
 * The items whose label holds every word of the search, in their order;
 * case is ignored. `minuscole` holds the labels already lower-cased.
 */
export function vociTrovate<V>(voci: readonly V[], minuscole: readonly string[], ricerca: string): readonly V[] {
  const parole = ricerca.toLocaleLowerCase().split(/\s+/).filter(Boolean);
  if (parole.length === 0) return voci;
  return voci.filter((_, i) => parole.every((p) => minuscole[i].includes(p)));
}

const tastoScrivibile = (e: KeyboardEvent) => e.key.length === 1 && e.key !== " " && !e.ctrlKey && !e.metaKey && !e.altKey;

export function SceltaConRicerca({
  id,
  voci,
  valore,
  onScegli,
  segnaposto = "— choose —",
  etichettaRicerca = "Search",
  disabled,
}: PropsSceltaConRicerca) {
  const [aperto, setAperto] = useState(false);
  const [ricerca, setRicerca] = useState("");
  const [attiva, setAttiva] = useState(0);
  const idElenco = useId();
  const campo = useRef<HTMLInputElement>(null);
  const scorrimento = useRef<HTMLDivElement>(null);

  const minuscole = useMemo(() => voci.map((v) => v.etichetta.toLocaleLowerCase()), [voci]);
  const trovate = useMemo(() => vociTrovate(voci, minuscole, ricerca), [voci, minuscole, ricerca]);
  const scelta = useMemo(() => voci.find((v) => v.valore === valore), [voci, valore]);
  // The list may shrink under the active row when it is reloaded.
  const indiceAttivo = Math.min(attiva, trovate.length - 1);

  const virtuale = useVirtualizer({
    count: trovate.length,
    getScrollElement: () => scorrimento.current,
    estimateSize: () => ALTEZZA_VOCE,
    initialRect: { width: 0, height: VOCI_IN_VISTA * ALTEZZA_VOCE },
    overscan: 4,
    // The active row is always drawn, so the search field can point at it
    // before the list has scrolled to it.
    rangeExtractor: (intervallo) => {
      const indici = defaultRangeExtractor(intervallo);
      return indiceAttivo < 0 || indici.includes(indiceAttivo) ? indici : [...indici, indiceAttivo].sort((a, b) => a - b);
    },
  });

  useEffect(() => {
    if (aperto && indiceAttivo >= 0) virtuale.scrollToIndex(indiceAttivo, { align: "auto" });
  }, [aperto, indiceAttivo, virtuale]);

  const apri = (testo = "") => {
    setRicerca(testo);
    setAttiva(testo === "" ? Math.max(0, voci.findIndex((v) => v.valore === valore)) : 0);
    setAperto(true);
  };
  const scegli = (voce: VoceScelta) => {
    setAperto(false);
    onScegli(voce.valore);
  };

  const sposta = (passo: number) => setAttiva(Math.max(0, Math.min(trovate.length - 1, indiceAttivo + passo)));
  const tastoRicerca = (e: KeyboardEvent<HTMLInputElement>) => {
    const passi: Record<string, number> = { ArrowDown: 1, ArrowUp: -1, PageDown: VOCI_IN_VISTA, PageUp: -VOCI_IN_VISTA };
    if (e.key in passi) {
      e.preventDefault();
      sposta(passi[e.key]);
    } else if (e.key === "Enter") {
      // Enter picks; it never submits the form around the field.
      e.preventDefault();
      if (indiceAttivo >= 0) scegli(trovate[indiceAttivo]);
    }
  };
  const tastoPulsante = (e: KeyboardEvent<HTMLButtonElement>) => {
    if (e.key === "ArrowDown" || tastoScrivibile(e)) {
      e.preventDefault();
      apri(e.key === "ArrowDown" ? "" : e.key);
    }
  };

  const idVoce = (indice: number) => `${idElenco}-${indice}`;

  return (
    <Popover.Root open={aperto} onOpenChange={(a) => (a ? apri() : setAperto(false))}>
      <Popover.Trigger asChild>
        <button
          type="button"
          id={id}
          className="scelta-pulsante"
          disabled={disabled}
          onKeyDown={tastoPulsante}
        >
          <span className={scelta ? "scelta-testo" : "scelta-testo segnaposto"}>{scelta?.etichetta ?? segnaposto}</span>
          <IconaGiu />
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className="sovrapposto scelta-sovrapposto"
          align="start"
          sideOffset={4}
          onOpenAutoFocus={(e) => {
            e.preventDefault();
            campo.current?.focus();
          }}
        >
          <input
            ref={campo}
            type="text"
            className="scelta-ricerca"
            role="combobox"
            aria-label={etichettaRicerca}
            aria-expanded
            aria-controls={idElenco}
            aria-autocomplete="list"
            aria-activedescendant={indiceAttivo >= 0 ? idVoce(indiceAttivo) : undefined}
            autoComplete="off"
            spellCheck={false}
            value={ricerca}
            onChange={(e) => {
              setRicerca(e.target.value);
              setAttiva(0);
            }}
            onKeyDown={tastoRicerca}
          />
          {trovate.length === 0 && (
            <p className="scelta-vuota" role="status">
              No match.
            </p>
          )}
          <div
            ref={scorrimento}
            id={idElenco}
            role="listbox"
            aria-label={etichettaRicerca}
            className="scelta-elenco"
            style={{ height: Math.min(trovate.length, VOCI_IN_VISTA) * ALTEZZA_VOCE }}
          >
            <div role="presentation" style={{ height: virtuale.getTotalSize(), position: "relative" }}>
              {virtuale.getVirtualItems().map((riga) => {
                const voce = trovate[riga.index];
                return (
                  <div
                    key={voce.valore}
                    id={idVoce(riga.index)}
                    role="option"
                    aria-selected={voce.valore === valore}
                    aria-setsize={trovate.length}
                    aria-posinset={riga.index + 1}
                    className={riga.index === indiceAttivo ? "scelta-voce attiva" : "scelta-voce"}
                    style={{ height: ALTEZZA_VOCE, transform: `translateY(${riga.start}px)` }}
                    title={voce.etichetta}
                    // The search field keeps the focus while the mouse picks.
                    onMouseDown={(e) => e.preventDefault()}
                    onMouseMove={() => riga.index !== indiceAttivo && setAttiva(riga.index)}
                    onClick={() => scegli(voce)}
                  >
                    {voce.etichetta}
                  </div>
                );
              })}
            </div>
          </div>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
