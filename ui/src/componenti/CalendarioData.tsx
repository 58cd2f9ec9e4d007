// The calendar button of a date field or a date cell, and the month
// calendar it opens. Pressing it leaves the focus where it was, so typing
// can go on; everything inside is marked so that an editing cell can tell
// the focus went into its calendar rather than away.
import * as Popover from "@radix-ui/react-popover";
import { useState } from "react";
import { CalendarioMese } from "./CalendarioMese";
import { IconaCalendario } from "./icone";
import { Suggerimento } from "./Suggerimento";

export const ATTRIBUTO_CALENDARIO = "data-calendario";

/** True when the element belongs to a date calendar (its button or its popover). */
export function nelCalendario(elemento: EventTarget | null): boolean {
  return elemento instanceof Element && elemento.closest(`[${ATTRIBUTO_CALENDARIO}]`) !== null;
}

export function CalendarioData({
  valore,
  onScegli,
  etichetta = "Choose a date",
  onChiuso,
}: {
  valore: string | null;
  onScegli(data: string): void;
  etichetta?: string;
  /** Called when the calendar closes without a choice. */
  onChiuso?(): void;
}) {
  const [aperto, setAperto] = useState(false);
  return (
    <Popover.Root
      open={aperto}
      onOpenChange={(a) => {
        setAperto(a);
        if (!a) onChiuso?.();
      }}
    >
      <Suggerimento testo={etichetta}>
        <Popover.Trigger asChild>
          <button
            type="button"
            className="pulsante-calendario"
            aria-label={etichetta}
            {...{ [ATTRIBUTO_CALENDARIO]: "" }}
            onMouseDown={(e) => e.preventDefault()}
          >
            <IconaCalendario />
          </button>
        </Popover.Trigger>
      </Suggerimento>
      <Popover.Portal>
        <Popover.Content
          className="sovrapposto"
          align="end"
          sideOffset={4}
          {...{ [ATTRIBUTO_CALENDARIO]: "" }}
          onOpenAutoFocus={(e) => e.preventDefault()}
          onCloseAutoFocus={(e) => e.preventDefault()}
        >
          <CalendarioMese
            valore={valore}
            onScegli={(data) => {
              setAperto(false);
              onScegli(data);
            }}
          />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
