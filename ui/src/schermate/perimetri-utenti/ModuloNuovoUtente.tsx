// The form for a new user. The ticked roles are sent in the order they were
// ticked.
import { useState, type FormEvent } from "react";
import { CampoEtichettato, CampoPassword } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { RUOLI } from "../../servizi/formati/ruoli";

export interface NuovoUtente {
  uid: string;
  nome: string;
  password: string;
  ruoli: string[];
}

export function ModuloNuovoUtente({ onCrea }: { onCrea(utente: NuovoUtente): Promise<boolean> }) {
  const [uid, setUid] = useState("");
  const [nome, setNome] = useState("");
  const [password, setPassword] = useState("");
  const [ruoli, setRuoli] = useState<string[]>([]);

  const invia = async (e: FormEvent) => {
    e.preventDefault();
    if (!(await onCrea({ uid, nome, password, ruoli }))) return;
    setUid("");
    setNome("");
    setPassword("");
    setRuoli([]);
  };

  return (
    <form className="modulo-riga" onSubmit={invia} aria-label="New user">
      <CampoEtichettato etichetta="Identifier" htmlFor="utente-uid">
        <input id="utente-uid" required value={uid} onChange={(e) => setUid(e.target.value)} />
      </CampoEtichettato>
      <CampoEtichettato etichetta="Name" htmlFor="utente-nome">
        <input id="utente-nome" required value={nome} onChange={(e) => setNome(e.target.value)} />
      </CampoEtichettato>
      <CampoPassword etichetta="Password" id="utente-password" valore={password} onChange={setPassword} nuova />
      <fieldset className="ruoli">
        <legend className="campo-etichetta">Roles</legend>
        {RUOLI.map(({ ruolo, etichetta }) => (
          <label key={ruolo}>
            <input
              type="checkbox"
              checked={ruoli.includes(ruolo)}
              onChange={(e) =>
                setRuoli((attuali) => (e.target.checked ? [...attuali, ruolo] : attuali.filter((r) => r !== ruolo)))
              }
            />
            {etichetta}
          </label>
        ))}
      </fieldset>
      <Pulsante type="submit">Add user</Pulsante>
    </form>
  );
}
