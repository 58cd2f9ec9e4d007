// The desktop shell's dialogs, reached through the shell's service channel.
import { invokeShell } from "./trasporto";

export interface FiltroFile {
  nome: string;
  estensioni: string[];
}

export const FILTRO_PROGETTI: FiltroFile = { nome: "Orvanta projects", estensioni: ["orvanta"] };

/** Chooses one existing file, or a folder when asked; null when the user cancels. */
export function dialogoApri(opzioni: { titolo?: string; filtri?: FiltroFile[]; cartella?: boolean }): Promise<string | null> {
  return invokeShell<string | null>("dialogo_apri", { ...opzioni, cartella: opzioni.cartella ?? false });
}

/** Chooses a path to save to; null when the user cancels. */
export function dialogoSalva(opzioni: {
  titolo?: string;
  percorsoPredefinito?: string;
  filtri?: FiltroFile[];
}): Promise<string | null> {
  return invokeShell<string | null>("dialogo_salva", opzioni);
}

/** A yes/no question; true when the first button was chosen. */
export async function dialogoDomanda(opzioni: { titolo?: string; testo: string }): Promise<boolean> {
  return (await invokeShell<boolean>("domanda", opzioni)) === true;
}
