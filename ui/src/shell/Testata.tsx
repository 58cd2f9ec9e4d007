// The header: the open project's name, the menu bar, and at the right the
// palette's search button, notifications, the theme button and the acting
// user with their role, password change and log-out. It keeps to one line:
// in a narrow window (shell.css) the user's actions fold into one menu, and
// the theme button, which the View menu repeats, and an empty notification
// bell step aside.
import * as Menu from "@radix-ui/react-dropdown-menu";
import { Suspense, useState } from "react";
import { modulo, pigro } from "../componenti/pigro";
import { Pulsante } from "../componenti/Pulsante";
import { Suggerimento } from "../componenti/Suggerimento";
import { etichettaRuolo } from "../servizi/formati/ruoli";
import { statoAspetto } from "../servizi/stato/statoAspetto";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto } from "../servizi/stato/statoProgetto";
import { BarraMenu } from "./BarraMenu";
import { eseguiComando } from "./elencoComandi";
import { IconaCampana, IconaCerca, IconaChiave, IconaEsci, IconaLuna, IconaSole, IconaUtente } from "./icone";

// Mounted while open, its code loaded the first time.
const DialogoCambioPassword = pigro(
  modulo(() => import("../schermate/accesso/DialogoCambioPassword")),
  (m) => m.DialogoCambioPassword,
);

function Utente({ percorso, attoreId }: { percorso: string; attoreId: number }) {
  const userName = statoProgetto((s) => s.userName);
  const userRuoli = statoProgetto((s) => s.userRuoli);
  const setAttore = statoProgetto((s) => s.setAttore);
  const [cambioPassword, setCambioPassword] = useState(false);
  const ruoli = userRuoli.map(etichettaRuolo).join(", ");
  return (
    <>
      <div className="testata-utente">
        <Suggerimento testo={ruoli}>
          <b tabIndex={0}>{userName}</b>
        </Suggerimento>
        {userRuoli.length > 0 && <span className="distintivo">{etichettaRuolo(userRuoli[0])}</span>}
        <Suggerimento testo="Change password…">
          <Pulsante variante="ghost" dimensione="icon" aria-label="Change password…" onClick={() => setCambioPassword(true)}>
            <IconaChiave dimensione={16} />
          </Pulsante>
        </Suggerimento>
        <Suggerimento testo="Log out">
          <Pulsante variante="ghost" dimensione="icon" aria-label="Log out" onClick={() => setAttore(null)}>
            <IconaEsci dimensione={16} />
          </Pulsante>
        </Suggerimento>
      </div>
      {/* In a narrow window the same actions sit in one menu under the user's icon. */}
      <Menu.Root>
        <Suggerimento testo={ruoli ? `${userName} (${ruoli})` : userName}>
          <Menu.Trigger asChild>
            <Pulsante variante="ghost" dimensione="icon" className="testata-account" aria-label={`Account: ${userName}`}>
              <IconaUtente dimensione={16} />
            </Pulsante>
          </Menu.Trigger>
        </Suggerimento>
        <Menu.Portal>
          <Menu.Content className="sovrapposto menu-tendina" align="end" sideOffset={4}>
            <Menu.Label className="voce-account">
              <b>{userName}</b>
              {ruoli && <span>{ruoli}</span>}
            </Menu.Label>
            <Menu.Separator className="separatore-menu" />
            <Menu.Item className="voce-menu" onSelect={() => setCambioPassword(true)}>
              Change password…
            </Menu.Item>
            <Menu.Item className="voce-menu" onSelect={() => setAttore(null)}>
              Log out
            </Menu.Item>
          </Menu.Content>
        </Menu.Portal>
      </Menu.Root>
      {cambioPassword && (
        <Suspense fallback={null}>
          <DialogoCambioPassword percorso={percorso} userId={attoreId} aperto onApertoChange={setCambioPassword} />
        </Suspense>
      )}
    </>
  );
}

export function Testata() {
  const projectName = statoProgetto((s) => s.projectName);
  const percorso = statoProgetto((s) => s.percorso);
  const attoreId = statoProgetto((s) => s.attoreId);
  const notifiche = statoProgetto((s) => s.notificationCount);
  const scuro = statoAspetto((s) => s.theme === "scuro");
  const temaEtichetta = scuro ? "Light theme" : "Dark theme";

  return (
    <header className="testata">
      <span className="testata-progetto" title={percorso ?? undefined}>
        {projectName}
      </span>
      <BarraMenu />
      <span className="spazio" />
      <Suggerimento testo="Search commands and screens (Ctrl+K)">
        <Pulsante
          variante="outline"
          dimensione="sm"
          className="testata-cerca"
          aria-label="Search commands and screens (Ctrl+K)"
          onClick={() => statoLayout.getState().setCommandPaletteOpen(true)}
        >
          <IconaCerca dimensione={14} />
          <kbd>Ctrl K</kbd>
        </Pulsante>
      </Suggerimento>
      <Suggerimento testo="Notifications">
        <Pulsante variante="ghost" dimensione="icon" className="testata-notifiche" aria-label="Notifications">
          <IconaCampana dimensione={16} />
          {notifiche > 0 && <span className="contatore-rosso">{notifiche}</span>}
        </Pulsante>
      </Suggerimento>
      <Suggerimento testo={temaEtichetta}>
        <Pulsante variante="ghost" dimensione="icon" className="testata-tema" aria-label={temaEtichetta} onClick={() => eseguiComando("vista.tema")}>
          {scuro ? <IconaSole dimensione={16} /> : <IconaLuna dimensione={16} />}
        </Pulsante>
      </Suggerimento>
      {percorso !== null && attoreId !== null && <Utente percorso={percorso} attoreId={attoreId} />}
    </header>
  );
}
