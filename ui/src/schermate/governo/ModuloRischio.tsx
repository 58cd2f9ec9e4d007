// The form that records a risk with its allocated contingency. Empty
// optional fields send null; a probability must be a whole percentage.
import { useState, type FormEvent } from "react";
import { CampoNumero } from "../../componenti/CampoNumero";
import { CampoEtichettato } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { leggiCampiNumerici } from "../../servizi/formati/campiNumerici";
import { eseguiAzione } from "../../servizi/trasporto/comandi";
import { rifiutoModulo } from "../../servizi/formati/rifiutoModulo";
import { percentualeValida } from "./percentuali";
import { creaRischio } from "./chiamate";

const NON_CREATO = "Risk not created";
const VUOTO = { descrizione: "", probabilita: "", impatto: "", contingenza: "" };

export function ModuloRischio({ percorso, onCreato }: { percorso: string; onCreato(): void }) {
  const [campi, setCampi] = useState(VUOTO);

  const registra = async (e: FormEvent<HTMLFormElement>) => {
    e.preventDefault();
    const rifiuto = rifiutoModulo(e.currentTarget);
    if (rifiuto !== null) {
      mostraErrore(NON_CREATO, rifiuto);
      return;
    }
    const letti = leggiCampiNumerici({
      probabilitaPct: { testo: campi.probabilita, regola: { etichetta: "Probability %", seVuoto: null } },
      impatto: { testo: campi.impatto, regola: { etichetta: "Impact (€)", seVuoto: null, minimo: 0 } },
      contingenza: { testo: campi.contingenza, regola: { etichetta: "Allocated contingency (€)", seVuoto: null, minimo: 0 } },
    });
    if (!letti.ok) {
      mostraErrore(NON_CREATO, letti.errore);
      return;
    }
    const { probabilitaPct } = letti.valori;
    if (probabilitaPct !== null && !percentualeValida(probabilitaPct)) {
      mostraErrore("Invalid probability", "use an integer between 0 and 100");
      return;
    }
    const argomenti = { descrizione: campi.descrizione, ...letti.valori };
    if (await eseguiAzione(NON_CREATO, () => creaRischio(percorso, argomenti), "Risk recorded")) {
      setCampi(VUOTO);
      onCreato();
    }
  };

  const campo = (chiave: keyof typeof VUOTO) => ({
    id: `rischio-${chiave}`,
    value: campi[chiave],
    onChange: (e: { target: { value: string } }) => setCampi((c) => ({ ...c, [chiave]: e.target.value })),
  });

  return (
    <>
      <form className="modulo-riga" noValidate onSubmit={registra} aria-label="Record risk">
        <CampoEtichettato etichetta="Description" htmlFor="rischio-descrizione">
          <input required {...campo("descrizione")} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Probability %" htmlFor="rischio-probabilita">
          <CampoNumero {...campo("probabilita")} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Impact (€)" htmlFor="rischio-impatto">
          <CampoNumero {...campo("impatto")} />
        </CampoEtichettato>
        <CampoEtichettato etichetta="Allocated contingency (€)" htmlFor="rischio-contingenza">
          <CampoNumero {...campo("contingenza")} />
        </CampoEtichettato>
        <Pulsante type="submit">Record risk</Pulsante>
      </form>
      <p className="segnaposto">
        Risk usage (and its date) is recorded directly on the risk — ask for a dedicated field if you need to edit it after creation;
        for now contingency consumption below covers the budget-level ledger.
      </p>
    </>
  );
}
