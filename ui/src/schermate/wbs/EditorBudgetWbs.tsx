// The budget of one WBS node: a number field and its Save button.
import { useEffect, useState, type FormEvent } from "react";
import { CampoNumero } from "../../componenti/CampoNumero";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { numeroDaDigitare } from "../../servizi/formati/formato";
import { FORME_NUMERO, leggiNumeroFacoltativo } from "../../servizi/formati/numeri";
import { impostaBudgetWbs } from "./chiamate";

export const BUDGET_NON_VALIDO = `Enter an amount in euro, or empty the field to clear the budget. ${FORME_NUMERO}.`;
const testoBudget = (budget: number | null) => (budget === null ? "" : numeroDaDigitare(budget));

export function EditorBudgetWbs({
  percorso,
  codice,
  budget,
}: {
  percorso: string;
  codice: string;
  budget: number | null;
}) {
  const [testo, setTesto] = useState(testoBudget(budget));
  useEffect(() => setTesto(testoBudget(budget)), [budget]);

  // A form of its own, so Enter in the field saves this budget.
  const salva = async (e: FormEvent) => {
    e.preventDefault();
    const valore = leggiNumeroFacoltativo(testo);
    if (valore === undefined) {
      mostraErrore("Budget not saved", BUDGET_NON_VALIDO);
      return;
    }
    await eseguiModifica(
      "Budget not saved",
      () => impostaBudgetWbs(percorso, { codice, budget: valore }),
      `Budget for ${codice} saved`,
    );
  };

  return (
    <form className="editor-budget-wbs" onSubmit={salva}>
      <CampoNumero aria-label={`Budget for node ${codice}`} value={testo} onChange={(e) => setTesto(e.target.value)} />
      <Pulsante type="submit" variante="outline" dimensione="sm" disabled={testo === testoBudget(budget)}>
        Save
      </Pulsante>
    </form>
  );
}
