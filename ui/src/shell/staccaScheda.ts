// Detaching a tab: the screen moves into a window of its own and its tab
// closes in the main window at once. Without the desktop shell, or when the
// window cannot be created, a notice says so; a tab already closed is not
// brought back.
import { nelShell } from "../servizi/trasporto/ambiente";
import { apriFinestra } from "../servizi/trasporto/finestre";
import { avvisa } from "../servizi/stato/avvisi";
import { NON_ANCORA_DISPONIBILE } from "../servizi/stato/progetto";
import type { Scheda } from "../servizi/stato/statoLayout";
import { statoLayout } from "../servizi/stato/statoLayout";
import { consegnaCorrente } from "./consegnaFinestra";
import { paginaStaccata } from "./vista";

const avvisoStacco = (scheda: Scheda) => avvisa(`Detach "${scheda.title}" into a window`, NON_ANCORA_DISPONIBILE);

export async function staccaScheda(scheda: Scheda): Promise<void> {
  if (!nelShell()) {
    avvisoStacco(scheda);
    return;
  }
  let creazione: Promise<unknown>;
  const etichetta = `scheda-${scheda.screenId}-${Date.now()}`;
  try {
    creazione = apriFinestra({
      etichetta,
      titolo: scheda.title,
      pagina: paginaStaccata(scheda.screenId, scheda.title, etichetta),
      consegna: consegnaCorrente(),
    });
  } catch {
    avvisoStacco(scheda);
    return;
  }
  statoLayout.getState().closeTab(scheda.id);
  try {
    await creazione;
  } catch {
    avvisoStacco(scheda);
  }
}
