// The help icon beside "Actual hours": how the AC is computed when it is
// not typed. It opens on hover and on keyboard focus.
import { Suggerimento } from "../../componenti/Suggerimento";

const SPIEGAZIONE = (
  <div className="nota-ore-ac">
    <strong>Actual hours and AC</strong>
    <p>These are the task's cumulative work hours up to the status date.</p>
    <p>
      If you don't enter AC by hand, the system calculates it: <strong>AC = hours × average rate</strong>.
    </p>
    <p>
      The average rate is weighted by the units of the resources assigned to the task: Σ(units × rate) ÷ Σ units. For
      each resource, the verified real hourly cost is used if available, otherwise the imported rate.
    </p>
    <p>
      Without hours or without resources assigned to the task, AC remains whatever was entered by hand (or zero). A
      manually entered value always takes precedence.
    </p>
    <p className="tenue">The grey placeholder in the AC field shows the calculated value.</p>
  </div>
);

export function NotaOreAc() {
  return (
    <Suggerimento testo={SPIEGAZIONE}>
      <button type="button" className="icona-aiuto" aria-label="How actual hours and AC work">
        ?
      </button>
    </Suggerimento>
  );
}
