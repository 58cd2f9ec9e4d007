// New project and Open project, as the File menu and the Home screen run
// them. Both go through the shell's file dialogs; in a plain browser there
// are none, so the actions only say that.
import { invocaComando } from "../trasporto/comandi";
import { nelShell } from "../trasporto/ambiente";
import { avvisa, mostraErrore } from "./avvisi";
import { dialogoApri, dialogoSalva, FILTRO_PROGETTI } from "../trasporto/dialoghi";
import { apriInfoProgetto } from "./statoProgetto";

export const NON_ANCORA_DISPONIBILE = "Available in a later phase of development.";

/** The project name of a path: its last component without its last extension. */
export function nomeDaPercorso(percorso: string): string {
  const nomeFile = percorso.split(/[/\\]/).at(-1) ?? "";
  const punto = nomeFile.lastIndexOf(".");
  return punto >= 0 && punto < nomeFile.length - 1 ? nomeFile.slice(0, punto) : nomeFile;
}

export async function nuovoProgettoDaPagina(): Promise<void> {
  if (!nelShell()) {
    avvisa("New project…", NON_ANCORA_DISPONIBILE);
    return;
  }
  let percorso: string | null;
  try {
    percorso = await dialogoSalva({
      titolo: "New project",
      percorsoPredefinito: "progetto.orvanta",
      filtri: [FILTRO_PROGETTI],
    });
  } catch (errore) {
    mostraErrore("Project creation failed", errore);
    return;
  }
  if (!percorso) return;
  try {
    const info = await invocaComando("nuovo_progetto", { percorso, nome: nomeDaPercorso(percorso) });
    apriInfoProgetto(info);
    avvisa("Project created", percorso);
  } catch (errore) {
    mostraErrore("Project creation failed", errore);
  }
}

export async function apriProgettoDaPagina(): Promise<void> {
  if (!nelShell()) {
    avvisa("Open project…", NON_ANCORA_DISPONIBILE);
    return;
  }
  let percorso: string | null;
  try {
    percorso = await dialogoApri({ titolo: "Open project", filtri: [FILTRO_PROGETTI] });
  } catch (errore) {
    mostraErrore("Project opening failed", errore);
    return;
  }
  if (!percorso) return;
  try {
    const info = await invocaComando("apri_progetto", { percorso });
    apriInfoProgetto(info);
    avvisa("Project opened", info.nome);
  } catch (errore) {
    mostraErrore("Project opening failed", errore);
  }
}
