// Scopes: the list and the form that creates one on a WBS subtree.
import { useState, type FormEvent } from "react";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { MANCANTE } from "../../servizi/formati/formato";
import type { Perimetro, RigaUtente } from "../../servizi/trasporto/risultati";
import { creaPerimetro } from "./chiamate";

export function SezionePerimetri({
  percorso,
  perimetri,
  utenti,
}: {
  percorso: string;
  perimetri: Perimetro[];
  utenti: RigaUtente[];
}) {
  const [nome, setNome] = useState("");
  const [codiceWbs, setCodiceWbs] = useState("");
  const [proprietario, setProprietario] = useState("");

  const crea = async (e: FormEvent) => {
    e.preventDefault();
    const fatto = await eseguiModifica(
      "Scope not created",
      () => creaPerimetro(percorso, { nome, codiceWbs, proprietarioUid: proprietario || null }),
      "Scope created",
    );
    if (!fatto) return;
    setNome("");
    setCodiceWbs("");
  };

  return (
    <Sezione titolo="Scopes">
      {perimetri.length === 0 ? (
        <p className="segnaposto">No scope defined.</p>
      ) : (
        <table className="semplice" aria-label="Scopes">
          <thead>
            <tr>
              <th>Name</th>
              <th>WBS</th>
              <th className="destra">Task</th>
              <th>Owner</th>
            </tr>
          </thead>
          <tbody>
            {perimetri.map((p) => (
              <tr key={p.id}>
                <td>{p.nome}</td>
                <td>{p.codiceWbs ?? MANCANTE}</td>
                <td className="destra">{p.task}</td>
                <td>{p.proprietario ?? MANCANTE}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <form className="modulo-riga" onSubmit={crea} aria-label="New scope">
        <CampoEtichettato etichetta="Name" htmlFor="perimetro-nome">
          <input id="perimetro-nome" required value={nome} onChange={(e) => setNome(e.target.value)} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="WBS code (subtree)" htmlFor="perimetro-wbs">
          <input
            id="perimetro-wbs"
            required
            placeholder="e.g. 1"
            value={codiceWbs}
            onChange={(e) => setCodiceWbs(e.target.value)}
          />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Owner" htmlFor="perimetro-proprietario">
          <select id="perimetro-proprietario" value={proprietario} onChange={(e) => setProprietario(e.target.value)}>
            <option value="">— none —</option>
            {utenti.map((u) => (
              <option key={u.id} value={u.uid}>
                {u.nome}
              </option>
            ))}
          </select>
        </CampoEtichettato>
        <Pulsante type="submit">Create scope</Pulsante>
      </form>
    </Sezione>
  );
}
