// Sign-in to the open project. Nothing is remembered: every opening or
// creation of a project asks again.
import { useState, type FormEvent } from "react";
import { Pulsante } from "../../componenti/Pulsante";
import { CampoEtichettato, CampoPassword } from "../../componenti/pezzi";
import { testoErrore } from "../../servizi/stato/avvisi";
import { apriProgettoDaPagina } from "../../servizi/stato/progetto";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { accedi } from "./chiamate";

export function SchermataAccesso({ percorso, nomeProgetto }: { percorso: string; nomeProgetto: string }) {
  const [identificativo, setIdentificativo] = useState("");
  const [password, setPassword] = useState("");
  const [errore, setErrore] = useState<string | null>(null);
  const [inCorso, setInCorso] = useState(false);

  const entra = async (e: FormEvent) => {
    e.preventDefault();
    setErrore(null);
    setInCorso(true);
    try {
      const utente = await accedi(percorso, {
        userUid: identificativo.trim(),
        password,
      });
      statoProgetto.getState().setAttore(utente.id, utente.nome, utente.ruoli);
    } catch (err) {
      setErrore(testoErrore(err));
    } finally {
      setInCorso(false);
    }
  };

  return (
    <main className="accesso">
      <form className="accesso-scheda modulo" onSubmit={entra} aria-label="Sign in">
        <img className="accesso-logo" src="/branding/logo-orizzontale.png" alt="Orvanta" />
        <h1>{nomeProgetto}</h1>
        <p className="accesso-invito">Sign in to continue.</p>
        <CampoEtichettato etichetta="Identifier" htmlFor="accesso-identificativo">
          <input
            id="accesso-identificativo"
            autoFocus
            required
            autoComplete="username"
            value={identificativo}
            onChange={(e) => setIdentificativo(e.target.value)}
          />
        </CampoEtichettato>
        <CampoPassword etichetta="Password" id="accesso-password" valore={password} onChange={setPassword} />
        {errore && (
          <p className="riga-errore" role="alert">
            {errore}
          </p>
        )}
        <Pulsante type="submit" disabled={inCorso}>
          Sign in
        </Pulsante>
        <button type="button" className="pulsante-link" onClick={() => void apriProgettoDaPagina()}>
          Open a different project…
        </button>
      </form>
    </main>
  );
}
