// The budget of one WBS node: a number field and its Save button.
import { useEffect, useState } from "react";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/avvisi";
import { chiamaComando, eseguiAzione } from "../../servizi/comandi";

export const BUDGET_NON_VALIDO = "Enter an amount in euro, or empty the field to clear the budget.";
const testoBudget = (budget: number | null) => (budget === null ? "" : String(budget));

export function EditorBudgetWbs({
  percorso,
  codice,
  budget,
  onSalvato,
}: {
  percorso: string;
  codice: string;
  budget: number | null;
  onSalvato(): void;
}) {
  const [testo, setTesto] = useState(testoBudget(budget));
  // A number field answers the empty text for what it cannot read: that
  // must not pass for an emptied field and clear the stored budget.
  const [illeggibile, setIlleggibile] = useState(false);
  useEffect(() => {
    setTesto(testoBudget(budget));
    setIlleggibile(false);
  }, [budget]);

  const salva = async () => {
    if (illeggibile) {
      mostraErrore("Budget not saved", BUDGET_NON_VALIDO);
      return;
    }
    const valore = testo.trim() === "" ? null : Number(testo);
    const fatto = await eseguiAzione(
      "Budget not saved",
      () => chiamaComando(percorso, "imposta_budget_wbs", { codice, budget: valore }),
      `Budget for ${codice} saved`,
    );
    if (fatto) onSalvato();
  };

  return (
    <span className="editor-budget-wbs">
      <input
        type="number"
        min={0}
        step={0.01}
        aria-label={`Budget for node ${codice}`}
        value={testo}
        onChange={(e) => {
          setTesto(e.target.value);
          setIlleggibile(e.target.validity?.badInput === true);
        }}
      />
      <Pulsante variante="outline" dimensione="sm" disabled={!illeggibile && testo === testoBudget(budget)} onClick={salva}>
        Save
      </Pulsante>
    </span>
  );
}
