// The New node form.
import { useState, type FormEvent } from "react";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { creaWbs } from "./chiamate";

export function ModuloNuovoNodo({ percorso }: { percorso: string }) {
  const [codice, setCodice] = useState("");
  const [nome, setNome] = useState("");
  const aggiungi = async (e: FormEvent) => {
    e.preventDefault();
    if (!(await eseguiModifica("WBS node not created", () => creaWbs(percorso, { codice, nome })))) return;
    setCodice("");
    setNome("");
  };
  return (
    <Sezione titolo="New node">
      <form className="modulo-riga" onSubmit={aggiungi} aria-label="New node">
        <CampoEtichettato etichetta="Code (e.g. 1.2 under 1)" htmlFor="wbs-codice">
          <input id="wbs-codice" required value={codice} onChange={(e) => setCodice(e.target.value)} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Name" htmlFor="wbs-nome">
          <input id="wbs-nome" required value={nome} onChange={(e) => setNome(e.target.value)} />
        </CampoEtichettato>
        <Pulsante type="submit">Add</Pulsante>
      </form>
    </Sezione>
  );
}
