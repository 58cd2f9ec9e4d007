// The signature rows of a document or template, with their position.
import { Pulsante } from "../../componenti/Pulsante";
import type { Firma } from "./tipi";

export function EditorFirme({
  firme,
  posizione,
  onCambia,
}: {
  firme: Firma[];
  posizione: string;
  onCambia(firme: Firma[], posizione: string): void;
}) {
  const riga = (i: number, campo: keyof Firma, valore: string) =>
    onCambia(
      firme.map((f, j) => (j === i ? { ...f, [campo]: valore } : f)),
      posizione,
    );
  return (
    <fieldset className="doc-firme">
      <legend>Signatures</legend>
      <select aria-label="Signature table position" value={posizione} onChange={(e) => onCambia(firme, e.target.value)}>
        <option value="start">At the start ("Approvals", after the title)</option>
        <option value="end">At the end ("Signatures")</option>
        {posizione !== "start" && posizione !== "end" && <option value={posizione}>{posizione}</option>}
      </select>
      {firme.length === 0 ? (
        <p className="tenue">No signature table. Add a role to show one.</p>
      ) : (
        <div className="doc-firme-righe">
          <span>Role</span>
          <span>Name</span>
          <span>Date</span>
          <span />
          {firme.map((f, i) => (
            <div key={i} className="doc-firme-riga" role="group" aria-label={`Signature ${i + 1}`}>
              <input aria-label="Role" placeholder="e.g. Approved by (QA)" value={f.role} onChange={(e) => riga(i, "role", e.target.value)} />
              <input aria-label="Name" value={f.name} onChange={(e) => riga(i, "name", e.target.value)} />
              <input aria-label="Date" placeholder="left blank to sign" value={f.date} onChange={(e) => riga(i, "date", e.target.value)} />
              <Pulsante
                variante="ghost"
                dimensione="sm"
                aria-label="Remove signature"
                title="Remove signature"
                onClick={() => onCambia(firme.filter((_, j) => j !== i), posizione)}
              >
                ×
              </Pulsante>
            </div>
          ))}
        </div>
      )}
      <Pulsante variante="outline" dimensione="sm" onClick={() => onCambia([...firme, { role: "", name: "", date: "" }], posizione)}>
        Add signature
      </Pulsante>
    </fieldset>
  );
}
