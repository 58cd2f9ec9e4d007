// The command palette: every command, grouped, filtered and ranked by a
// fuzzy match of the typed text. Choosing a row closes it and runs the
// command.
import * as Dialog from "@radix-ui/react-dialog";
import { Command } from "cmdk";
import { useMemo } from "react";
import { statoLayout } from "../servizi/stato/statoLayout";
import { COMANDI, comando, type ComandoShell } from "./elencoComandi";
import { punteggioComando } from "./ricercaComandi";

function gruppiInOrdine(): [string, ComandoShell[]][] {
  const gruppi = new Map<string, ComandoShell[]>();
  for (const c of COMANDI) gruppi.set(c.group, [...(gruppi.get(c.group) ?? []), c]);
  return [...gruppi];
}

// Items are keyed by command id; the match itself ignores the id.
function filtro(id: string, ricerca: string): number {
  const c = comando(id);
  return c ? punteggioComando(c, ricerca) : 0;
}

export function Tavolozza() {
  const aperta = statoLayout((s) => s.commandPaletteOpen);
  const setAperta = statoLayout((s) => s.setCommandPaletteOpen);
  const gruppi = useMemo(gruppiInOrdine, []);

  const scegli = (c: ComandoShell) => {
    setAperta(false);
    c.esegui();
  };

  return (
    <Dialog.Root open={aperta} onOpenChange={setAperta}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialogo-velo" />
        <Dialog.Content className="dialogo tavolozza" aria-describedby={undefined}>
          <Dialog.Title className="nascosto">Command palette</Dialog.Title>
          <Command filter={filtro} label="Command palette">
            <Command.Input placeholder="Search for a command, screen or task…" autoFocus />
            <Command.List className="tavolozza-elenco">
              <Command.Empty className="tavolozza-vuota">No results.</Command.Empty>
              {gruppi.map(([gruppo, comandi]) => (
                <Command.Group key={gruppo} heading={gruppo}>
                  {comandi.map((c) => (
                    <Command.Item key={c.id} value={c.id} onSelect={() => scegli(c)} className="voce-menu">
                      <span className="voce-etichetta">{c.label}</span>
                      {c.shortcut && <kbd className="scorciatoia">{c.shortcut}</kbd>}
                    </Command.Item>
                  ))}
                </Command.Group>
              ))}
            </Command.List>
          </Command>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
