// Users: the list with an inline password reset per row, and the form that
// adds a user.
import { useState } from "react";
import { Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiAzione, eseguiModifica } from "../../servizi/trasporto/comandi";
import type { RigaUtente } from "../../servizi/trasporto/risultati";
import { etichettaRuolo } from "../../servizi/formati/ruoli";
import { ModuloNuovoUtente } from "./ModuloNuovoUtente";
import { creaUtente, reimpostaPassword } from "./chiamate";

export function SezioneUtenti({
  percorso,
  attoreId,
  utenti,
}: {
  percorso: string;
  attoreId: number | null;
  utenti: RigaUtente[];
}) {
  // One inline form at a time; moving it to another row keeps the text.
  const [rigaInReimpostazione, setRigaInReimpostazione] = useState<number | null>(null);
  const [nuovaPassword, setNuovaPassword] = useState("");

  const chiudiReimpostazione = () => {
    setRigaInReimpostazione(null);
    setNuovaPassword("");
  };

  const reimposta = async (userId: number) => {
    const fatto = await eseguiAzione(
      "Password not reset",
      () => reimpostaPassword(percorso, { attoreId, userId, nuova: nuovaPassword }),
      "Password reset",
    );
    if (fatto) chiudiReimpostazione();
  };

  return (
    <Sezione titolo="Users">
      {utenti.length === 0 ? (
        <p className="segnaposto">No user in the project.</p>
      ) : (
        <table className="semplice" aria-label="Users">
          <thead>
            <tr>
              <th>Identifier</th>
              <th>Name</th>
              <th>Roles</th>
              <th>
                <span className="solo-lettori">Actions</span>
              </th>
            </tr>
          </thead>
          <tbody>
            {utenti.map((u) => (
              <tr key={u.id}>
                <td>{u.uid}</td>
                <td>
                  {u.nome}
                  {u.senzaPassword && <span className="tenue"> — no password on this computer</span>}
                </td>
                <td>{u.ruoli.map(etichettaRuolo).join(", ")}</td>
                <td>
                  {rigaInReimpostazione === u.id ? (
                    <form
                      className="modulo-in-riga"
                      aria-label={`Reset password of ${u.uid}`}
                      onSubmit={(e) => {
                        e.preventDefault();
                        void reimposta(u.id);
                      }}
                    >
                      <input
                        type="password"
                        placeholder="New password"
                        aria-label="New password"
                        required
                        minLength={4}
                        autoFocus
                        autoComplete="new-password"
                        value={nuovaPassword}
                        onChange={(e) => setNuovaPassword(e.target.value)}
                      />
                      <Pulsante type="submit" dimensione="sm">
                        Save
                      </Pulsante>
                      <Pulsante variante="outline" dimensione="sm" onClick={chiudiReimpostazione}>
                        Cancel
                      </Pulsante>
                    </form>
                  ) : (
                    <Pulsante variante="outline" dimensione="sm" onClick={() => setRigaInReimpostazione(u.id)}>
                      Reset password…
                    </Pulsante>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <ModuloNuovoUtente
        onCrea={(utente) =>
          eseguiModifica("User not created", () => creaUtente(percorso, { attoreId, ...utente }), "User created")
        }
      />
    </Sezione>
  );
}
