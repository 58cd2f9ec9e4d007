// The colour picker of columns and cards: a dashed dot for no colour, then
// one dot per palette colour; the current one carries a ring and a click
// hands its key (or null) over at once.
import { TAVOLOZZA } from "./tavolozza";

export function SceltaColore({
  etichetta,
  valore,
  onScegli,
}: {
  etichetta: string;
  valore: string | null;
  onScegli(chiave: string | null): void;
}) {
  return (
    <div className="scelta-colore" role="group" aria-label={etichetta}>
      <button
        type="button"
        className="punto-colore punto-nessuno"
        aria-label={`${etichetta}: no color`}
        aria-pressed={valore === null}
        title="No color"
        onClick={() => onScegli(null)}
      />
      {TAVOLOZZA.map((v) => (
        <button
          key={v.chiave}
          type="button"
          className="punto-colore"
          style={{ background: v.colore }}
          aria-label={`${etichetta}: ${v.etichetta}`}
          aria-pressed={valore === v.chiave}
          title={v.etichetta}
          onClick={() => onScegli(v.chiave)}
        />
      ))}
    </div>
  );
}
