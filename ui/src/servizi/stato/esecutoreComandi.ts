// Screens run the shell's commands (menus, palette, shortcuts) by id
// through this context: the shell provides the runner that knows the
// command list. Without a provider a command does nothing.
import { createContext, useContext } from "react";

export type EsecutoreComandi = (idComando: string) => void;

export const ContestoComandi = createContext<EsecutoreComandi>(() => {});

export function useEseguiComando(): EsecutoreComandi {
  return useContext(ContestoComandi);
}
