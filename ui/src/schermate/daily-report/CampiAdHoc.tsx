// The project's ad-hoc fields: the table with each field's Active box, and
// the form that defines a new one.
import { useState, type FormEvent } from "react";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import type { CampoDailyReport } from "../../servizi/trasporto/risultati";
import { etichettaTipo, TIPI_CAMPO } from "../../regole/dailyReport";
import { dailyReportCreaCampo, dailyReportImpostaAttivoCampo } from "./chiamate";

export function CampiAdHoc({ percorso, campi }: { percorso: string; campi: readonly CampoDailyReport[] }) {
  const [nome, setNome] = useState("");
  const [tipo, setTipo] = useState("number");

  const crea = async (e: FormEvent) => {
    e.preventDefault();
    if (await eseguiModifica("Field not created", () => dailyReportCreaCampo(percorso, { nome, tipo }), "Field created")) {
      setNome("");
      setTipo("number");
    }
  };

  return (
    <>
      <Sezione titolo="Ad-hoc fields">
        <p className="nota">
          Fields defined here show up on every daily report automatically — deactivating one hides it from future daily reports
          without losing values already recorded.
        </p>
        {campi.length === 0 ? (
          <p className="nota">No ad-hoc field yet: define one below (e.g. &quot;Bad weather days&quot;).</p>
        ) : (
          <table className="semplice" aria-label="Ad-hoc fields">
            <thead>
              <tr>
                <th>Name</th>
                <th>Type</th>
                <th>Active</th>
              </tr>
            </thead>
            <tbody>
              {campi.map((c) => (
                <tr key={c.id}>
                  <td>{c.nome}</td>
                  <td>{etichettaTipo(c.tipo)}</td>
                  <td>
                    <input
                      type="checkbox"
                      aria-label={`Active: ${c.nome}`}
                      checked={c.attivo}
                      onChange={(e) =>
                        void eseguiModifica("Field not updated", () =>
                          dailyReportImpostaAttivoCampo(percorso, { id: c.id, attivo: e.target.checked }),
                        )
                      }
                    />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </Sezione>
      <Sezione titolo="New field">
        <form className="modulo-riga" onSubmit={(e) => void crea(e)} aria-label="New field">
          <CampoEtichettato etichetta="Field name" htmlFor="campo-nuovo-nome">
            <input id="campo-nuovo-nome" required value={nome} onChange={(e) => setNome(e.target.value)} />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Type" htmlFor="campo-nuovo-tipo">
            <select id="campo-nuovo-tipo" value={tipo} onChange={(e) => setTipo(e.target.value)}>
              {TIPI_CAMPO.map((t) => (
                <option key={t.tipo} value={t.tipo}>
                  {t.etichetta}
                </option>
              ))}
            </select>
          </CampoEtichettato>
          <Pulsante type="submit">New field</Pulsante>
        </form>
      </Sezione>
    </>
  );
}
