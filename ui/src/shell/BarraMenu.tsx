// The menu bar: six menus whose entries run commands of the command list,
// each showing the command's label and, when it has one, its shortcut.
import * as Menubar from "@radix-ui/react-menubar";
import { Fragment } from "react";
import { comando } from "./elencoComandi";
import { MENU } from "./menu";

export function BarraMenu() {
  return (
    <Menubar.Root className="barra-menu" aria-label="Menu bar">
      {MENU.map((m) => (
        <Menubar.Menu key={m.label}>
          <Menubar.Trigger className="menu-apri">{m.label}</Menubar.Trigger>
          <Menubar.Portal>
            <Menubar.Content className="sovrapposto menu-tendina" align="start" sideOffset={4}>
              {m.sezioni.map((sezione, i) => (
                <Fragment key={i}>
                  {i > 0 && <Menubar.Separator className="separatore-menu" />}
                  {sezione.map((id) => {
                    const c = comando(id);
                    return (
                      c && (
                        <Menubar.Item key={id} className="voce-menu" onSelect={() => c.esegui()}>
                          <span className="voce-etichetta">{c.label}</span>
                          {c.shortcut && <kbd className="scorciatoia">{c.shortcut}</kbd>}
                        </Menubar.Item>
                      )
                    );
                  })}
                </Fragment>
              ))}
            </Menubar.Content>
          </Menubar.Portal>
        </Menubar.Menu>
      ))}
    </Menubar.Root>
  );
}
