// The form of a new calendar schema: name, working weekdays, holidays.
import { useState, type FormEvent } from "react";
import { CampoData } from "../../componenti/CampoData";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { aggiungiFestivo, GIORNI_SETTIMANA, MASCHERA_FERIALE } from "./giorniSettimana";
import { creaCalendario } from "./chiamate";

export function ModuloNuovoSchema({ percorso }: { percorso: string }) {
  const [nome, setNome] = useState("");
  const [maschera, setMaschera] = useState(MASCHERA_FERIALE);
  const [festivi, setFestivi] = useState<string[]>([]);
  const [dataFestivo, setDataFestivo] = useState("");

  const aggiungi = () => {
    if (dataFestivo === "") return;
    setFestivi((f) => aggiungiFestivo(f, dataFestivo));
    setDataFestivo("");
  };

  const crea = async (e: FormEvent) => {
    e.preventDefault();
    // The mask is not checked here: the back end says when no day is ticked.
    const fatto = await eseguiModifica(
      "Schema not created",
      () => creaCalendario(percorso, { nome, maschera, festivi }),
      "Calendar schema created",
    );
    if (!fatto) return;
    setNome("");
    setMaschera(MASCHERA_FERIALE);
    setFestivi([]);
  };

  return (
    <Sezione titolo="New schema">
      <form className="modulo" onSubmit={crea} aria-label="New schema">
        <CampoEtichettato etichetta="Schema name" htmlFor="schema-nome">
          <input id="schema-nome" required value={nome} onChange={(e) => setNome(e.target.value)} />
        </CampoEtichettato>
        <fieldset className="giorni-lavorativi">
          <legend>Working days</legend>
          {GIORNI_SETTIMANA.map((giorno, bit) => (
            <label key={giorno}>
              <input
                type="checkbox"
                checked={((maschera >> bit) & 1) === 1}
                onChange={() => setMaschera((m) => m ^ (1 << bit))}
              />
              {giorno}
            </label>
          ))}
        </fieldset>
        <div className="campo">
          <span className="campo-etichetta">Holidays (non-working days even if on a weekday)</span>
          <div className="modulo-riga">
            <CampoData value={dataFestivo} onChange={setDataFestivo} onEnter={aggiungi} aria-label="Holiday date" />
            <Pulsante variante="outline" onClick={aggiungi}>
              Add holiday
            </Pulsante>
          </div>
          <ul className="chips" aria-label="Holidays">
            {festivi.map((data) => (
              <li key={data} className="chip">
                {data}
                <button
                  type="button"
                  aria-label={`Remove ${data}`}
                  onClick={() => setFestivi((f) => f.filter((d) => d !== data))}
                >
                  ×
                </button>
              </li>
            ))}
          </ul>
        </div>
        <div>
          <Pulsante type="submit">Create schema</Pulsante>
        </div>
      </form>
    </Sezione>
  );
}
