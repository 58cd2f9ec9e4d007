// The header: the open project's name, the menu bar, and at the right the
// palette's search button, notifications, the theme button and the acting
// user with their role, password change and log-out.
import { useState } from "react";
import { Pulsante } from "../componenti/Pulsante";
import { Suggerimento } from "../componenti/Suggerimento";
import { DialogoCambioPassword } from "../schermate";
import { etichettaRuolo } from "../servizi/ruoli";
import { statoAspetto } from "../servizi/statoAspetto";
import { statoLayout } from "../servizi/statoLayout";
import { statoProgetto } from "../servizi/statoProgetto";
import { BarraMenu } from "./BarraMenu";
import { eseguiComando } from "./elencoComandi";
import { IconaCampana, IconaCerca, IconaLuna, IconaSole } from "./icone";

function Utente({ percorso, attoreId }: { percorso: string; attoreId: number }) {
  const userName = statoProgetto((s) => s.userName);
  const userRuoli = statoProgetto((s) => s.userRuoli);
  const setAttore = statoProgetto((s) => s.setAttore);
  const [cambioPassword, setCambioPassword] = useState(false);
  return (
    <div className="testata-utente">
      <Suggerimento testo={userRuoli.map(etichettaRuolo).join(", ")}>
        <b tabIndex={0}>{userName}</b>
      </Suggerimento>
      {userRuoli.length > 0 && <span className="distintivo">{etichettaRuolo(userRuoli[0])}</span>}
      <Pulsante variante="outline" dimensione="sm" onClick={() => setCambioPassword(true)}>
        Change password…
      </Pulsante>
      <Pulsante variante="outline" dimensione="sm" onClick={() => setAttore(null)}>
        Log out
      </Pulsante>
      <DialogoCambioPassword
        percorso={percorso}
        userId={attoreId}
        aperto={cambioPassword}
        onApertoChange={setCambioPassword}
      />
    </div>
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
        <Pulsante variante="ghost" dimensione="icon" aria-label={temaEtichetta} onClick={() => eseguiComando("vista.tema")}>
          {scuro ? <IconaSole dimensione={16} /> : <IconaLuna dimensione={16} />}
        </Pulsante>
      </Suggerimento>
      {percorso !== null && attoreId !== null && <Utente percorso={percorso} attoreId={attoreId} />}
    </header>
  );
}
