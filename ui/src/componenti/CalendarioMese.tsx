// A month calendar: Monday first, weekends dimmed, today bold, the chosen
// date highlighted.
import { useState } from "react";
import { dataEsistente } from "../servizi/formati/date";
import { IconaDestra, IconaDoppiaDestra, IconaDoppiaSinistra, IconaSinistra } from "./icone";
import { Pulsante } from "./Pulsante";

const MESI = [
  "January", "February", "March", "April", "May", "June",
  "July", "August", "September", "October", "November", "December",
];
const GIORNI = ["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"];

/** Today's date in the user's time zone, as "YYYY-MM-DD". */
export function oggiLocale(adesso = new Date()): string {
  return dataEsistente(adesso.getFullYear(), adesso.getMonth() + 1, adesso.getDate())!;
}

interface Mese {
  anno: number;
  mese: number; // 1 … 12
}

function meseDi(data: string): Mese {
  return { anno: Number(data.slice(0, 4)), mese: Number(data.slice(5, 7)) };
}

function spostaMese({ anno, mese }: Mese, delta: number): Mese {
  const indice = anno * 12 + (mese - 1) + delta;
  const nuovoAnno = Math.floor(indice / 12);
  if (nuovoAnno < 1) return { anno: 1, mese: 1 };
  if (nuovoAnno > 9999) return { anno: 9999, mese: 12 };
  return { anno: nuovoAnno, mese: (indice % 12) + 1 };
}

/** The days of a month, with null for the blanks before the first Monday. */
function giorniDelMese({ anno, mese }: Mese): (string | null)[] {
  const primo = new Date(0);
  primo.setUTCFullYear(anno, mese - 1, 1);
  const vuoti = (primo.getUTCDay() + 6) % 7; // 0 = Monday
  const giorni: (string | null)[] = Array.from({ length: vuoti }, () => null);
  for (let g = 1; g <= 31; g++) {
    const data = dataEsistente(anno, mese, g);
    if (data === null) break;
    giorni.push(data);
  }
  return giorni;
}

export function CalendarioMese({ valore, onScegli }: { valore: string | null; onScegli(data: string): void }) {
  const oggi = oggiLocale();
  const [mostrato, setMostrato] = useState<Mese>(() => meseDi(valore || oggi));
  const sposta = (delta: number) => setMostrato((m) => spostaMese(m, delta));

  return (
    <div className="calendario">
      <div className="calendario-testata">
        <Pulsante variante="ghost" dimensione="icon" aria-label="Previous year" title="Previous year" onClick={() => sposta(-12)}>
          <IconaDoppiaSinistra />
        </Pulsante>
        <Pulsante variante="ghost" dimensione="icon" aria-label="Previous month" title="Previous month" onClick={() => sposta(-1)}>
          <IconaSinistra />
        </Pulsante>
        <span className="mese" aria-live="polite">
          {MESI[mostrato.mese - 1]} {mostrato.anno}
        </span>
        <Pulsante variante="ghost" dimensione="icon" aria-label="Next month" title="Next month" onClick={() => sposta(1)}>
          <IconaDestra />
        </Pulsante>
        <Pulsante variante="ghost" dimensione="icon" aria-label="Next year" title="Next year" onClick={() => sposta(12)}>
          <IconaDoppiaDestra />
        </Pulsante>
      </div>
      <div className="calendario-griglia" role="grid">
        {GIORNI.map((g) => (
          <div key={g} className="intestazione" role="columnheader">
            {g}
          </div>
        ))}
        {giorniDelMese(mostrato).map((data, i) => {
          if (data === null) return <span key={`vuoto-${i}`} />;
          const classi = [];
          if (i % 7 >= 5) classi.push("fine-settimana");
          if (data === oggi) classi.push("oggi");
          if (data === valore) classi.push("scelto");
          return (
            <button
              key={data}
              type="button"
              className={classi.join(" ")}
              data-data={data}
              aria-label={data}
              aria-pressed={data === valore}
              aria-current={data === oggi ? "date" : undefined}
              onClick={() => onScegli(data)}
            >
              {Number(data.slice(8))}
            </button>
          );
        })}
      </div>
      <div className="calendario-piede">
        <Pulsante variante="ghost" dimensione="sm" onClick={() => setMostrato(meseDi(oggi))}>
          This month
        </Pulsante>
        <Pulsante variante="ghost" dimensione="sm" onClick={() => onScegli(oggi)}>
          Today
        </Pulsante>
      </div>
    </div>
  );
}
