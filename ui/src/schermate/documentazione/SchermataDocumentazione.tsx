// The Documents screen: the project's controlled documents, the user's
// templates and the letterhead, one tab at a time.
import { useState } from "react";
import "./documentazione.css";
import { SchedaCartaIntestata } from "./SchedaCartaIntestata";
import { SchedaDocumenti } from "./SchedaDocumenti";
import { SchedaModelli } from "./SchedaModelli";

const SCHEDE = [
  { id: "documenti", label: "Documents", Contenuto: SchedaDocumenti },
  { id: "modelli", label: "Templates", Contenuto: SchedaModelli },
  { id: "carta", label: "Letterhead", Contenuto: SchedaCartaIntestata },
] as const;

export function SchermataDocumentazione() {
  const [scheda, setScheda] = useState<(typeof SCHEDE)[number]["id"]>("documenti");
  const { Contenuto } = SCHEDE.find((s) => s.id === scheda)!;
  return (
    <div className="schermata schermata-documentazione">
      <div className="doc-schede" role="tablist" aria-label="Documentation">
        {SCHEDE.map((s) => (
          <button key={s.id} type="button" role="tab" aria-selected={s.id === scheda} onClick={() => setScheda(s.id)}>
            {s.label}
          </button>
        ))}
      </div>
      <div role="tabpanel" className="doc-pannello">
        <Contenuto />
      </div>
    </div>
  );
}
