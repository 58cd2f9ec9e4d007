// A cell of the Gantt table that turns into an input on a click. Enter or
// leaving the input saves (only a value that changed), Escape gives up; a
// date cell reads any accepted date form and offers the month calendar,
// whose chosen day is saved at once.
import { useState } from "react";
import { EditorCella } from "../../componenti/tabella/EditorCella";
import { leggiDataDigitata } from "../../servizi/formati/date";

const SEGNAPOSTO_PREDECESSORI = "e.g. 3, 5SS, 7FS+2g";

export function CellaGanttModificabile({
  valore,
  data,
  etichetta,
  disabilitata,
  onSalva,
}: {
  valore: string;
  data: boolean;
  etichetta: string;
  disabilitata: boolean;
  onSalva(nuovo: string): void;
}) {
  const [modifica, setModifica] = useState(false);

  if (modifica) {
    return (
      <div className="cella-gantt in-modifica">
        <EditorCella
          testoIniziale={valore}
          data={data}
          placeholder={data ? "YYYY-MM-DD" : SEGNAPOSTO_PREDECESSORI}
          etichetta={etichetta}
          onAnnulla={() => setModifica(false)}
          onConferma={(testo) => {
            setModifica(false);
            const pulito = testo.trim();
            const nuovo = data ? (leggiDataDigitata(pulito) ?? pulito) : pulito;
            if (nuovo !== valore) onSalva(nuovo);
          }}
        />
      </div>
    );
  }
  return (
    <button
      type="button"
      className="cella-gantt"
      aria-label={etichetta}
      disabled={disabilitata}
      title={disabilitata ? undefined : "Click to edit"}
      onClick={() => setModifica(true)}
    >
      {valore === "" ? "—" : valore}
    </button>
  );
}
