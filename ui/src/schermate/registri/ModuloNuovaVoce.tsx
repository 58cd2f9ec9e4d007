// The form that adds an item to a register. What is sent is the form as
// typed, except the optional texts: trimmed, and null when blank.
import { useState, type FormEvent } from "react";
import { CampoData } from "../../componenti/CampoData";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import type { RigaUtente } from "../../servizi/trasporto/risultati";
import { etichetta, type Registro } from "./registri";

export interface NuovaVoce {
  descrizione: string;
  taskUid: string | null;
  categoria: string | null;
  classe: string;
  ownerUid: string | null;
  scadenza: string | null;
}

const facoltativo = (testo: string) => testo.trim() || null;

export function ModuloNuovaVoce({
  registro,
  utenti,
  onCrea,
}: {
  registro: Registro;
  utenti: RigaUtente[];
  /** True when the item was created: the form goes back to its defaults. */
  onCrea(voce: NuovaVoce): Promise<boolean>;
}) {
  const vuoto = { descrizione: "", taskUid: "", categoria: "", classe: registro.classe.predefinita, ownerUid: "", scadenza: "" };
  const [campi, setCampi] = useState(vuoto);
  const imposta = (campo: keyof typeof vuoto) => (valore: string) => setCampi((c) => ({ ...c, [campo]: valore }));
  const id = (campo: string) => `${registro.tipo}-${campo}`;
  const titolo = `New ${registro.voce}`;

  const invia = async (e: FormEvent) => {
    e.preventDefault();
    const creata = await onCrea({
      descrizione: campi.descrizione,
      taskUid: facoltativo(campi.taskUid),
      categoria: registro.conCategoria ? facoltativo(campi.categoria) : null,
      classe: campi.classe,
      ownerUid: campi.ownerUid || null,
      scadenza: campi.scadenza || null,
    });
    if (creata) setCampi(vuoto);
  };

  return (
    <Sezione titolo={titolo}>
      <form className="modulo-riga" onSubmit={invia} aria-label={titolo}>
        <CampoEtichettato etichetta="Description" htmlFor={id("descrizione")}>
          <input
            id={id("descrizione")}
            required
            value={campi.descrizione}
            onChange={(e) => imposta("descrizione")(e.target.value)}
          />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Task UID (optional)" htmlFor={id("task")}>
          <input id={id("task")} value={campi.taskUid} onChange={(e) => imposta("taskUid")(e.target.value)} />
        </CampoEtichettato>
        {registro.conCategoria && (
          <CampoEtichettato etichetta="Category (optional)" htmlFor={id("categoria")}>
            <input id={id("categoria")} value={campi.categoria} onChange={(e) => imposta("categoria")(e.target.value)} />
          </CampoEtichettato>
        )}
        <CampoEtichettato etichetta={registro.classe.etichetta} htmlFor={id("classe")}>
          <select id={id("classe")} value={campi.classe} onChange={(e) => imposta("classe")(e.target.value)}>
            {registro.classe.valori.map((v) => (
              <option key={v} value={v}>
                {etichetta(v)}
              </option>
            ))}
          </select>
        </CampoEtichettato>
        <CampoEtichettato etichetta="Owner (optional)" htmlFor={id("owner")}>
          <select id={id("owner")} value={campi.ownerUid} onChange={(e) => imposta("ownerUid")(e.target.value)}>
            <option value="">— none —</option>
            {utenti.map((u) => (
              <option key={u.id} value={u.uid}>
                {u.nome}
              </option>
            ))}
          </select>
        </CampoEtichettato>
        <CampoEtichettato etichetta="Due date (optional)" htmlFor={id("scadenza")}>
          <CampoData id={id("scadenza")} value={campi.scadenza} onChange={imposta("scadenza")} />
        </CampoEtichettato>
        <Pulsante type="submit">{titolo}</Pulsante>
      </form>
    </Sezione>
  );
}
