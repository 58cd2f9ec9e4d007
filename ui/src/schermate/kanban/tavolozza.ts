// The colours of kanban columns and cards: eight keys with an English label
// and a colour each. A coloured column or card has a left border in its
// colour over a faint wash of it; any other key draws a transparent border.
import type { CSSProperties } from "react";
import type { ColoreKanban } from "../../servizi/trasporto/risultati";

export const TAVOLOZZA: readonly { chiave: ColoreKanban; etichetta: string; colore: string }[] = [
  { chiave: "rosso", etichetta: "Red", colore: "oklch(63.7% 0.237 25.331)" },
  { chiave: "arancione", etichetta: "Orange", colore: "oklch(70.5% 0.213 47.604)" },
  { chiave: "giallo", etichetta: "Yellow", colore: "oklch(79.5% 0.184 86.047)" },
  { chiave: "verde", etichetta: "Green", colore: "oklch(69.6% 0.17 162.48)" },
  { chiave: "teal", etichetta: "Teal", colore: "oklch(70.4% 0.14 182.503)" },
  { chiave: "blu", etichetta: "Blue", colore: "oklch(62.3% 0.214 259.815)" },
  { chiave: "viola", etichetta: "Purple", colore: "oklch(62.7% 0.265 303.9)" },
  { chiave: "grigio", etichetta: "Gray", colore: "oklch(55.4% 0.046 257.417)" },
];

/** The border and background of a column or card of this colour key. */
export function stileColore(chiave: string | null): CSSProperties {
  const voce = TAVOLOZZA.find((v) => v.chiave === chiave);
  if (!voce) return { borderLeft: "4px solid transparent" };
  return {
    borderLeft: `4px solid ${voce.colore}`,
    background: `color-mix(in oklch, ${voce.colore} 10%, transparent)`,
  };
}
