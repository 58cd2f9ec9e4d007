// A plain frame around the application core's screens: the sign-in gate, a
// header with the file actions and the account, a row of screen buttons
// and the active screen. The full shell (sidebar, menus, palette, tabs,
// context and status bars) takes its place and keeps these pieces.
import { useEffect, useState } from "react";
import { DialogoDiagnostica } from "./componenti/DialogoDiagnostica";
import { PilaAvvisi } from "./componenti/PilaAvvisi";
import { Pulsante } from "./componenti/Pulsante";
import { PannelloVuoto } from "./componenti/pezzi";
import { ContestoComandi, type EsecutoreComandi } from "./servizi/esecutoreComandi";
import { apriProgettoDaPagina, NON_ANCORA_DISPONIBILE, nuovoProgettoDaPagina } from "./servizi/progetto";
import { avvisa } from "./servizi/avvisi";
import { etichettaRuolo } from "./servizi/ruoli";
import { statoAspetto } from "./servizi/statoAspetto";
import { statoLayout } from "./servizi/statoLayout";
import { statoProgetto } from "./servizi/statoProgetto";
import { DialogoCambioPassword, SchermataAccesso, schermateNucleo, schermatePiano } from "./schermate";

const SCHERMATE_PER_ID = { ...schermateNucleo, ...schermatePiano };

const SCHERMATE = [
  { id: "home", titolo: "Home" },
  { id: "wbs", titolo: "WBS" },
  { id: "task-risorse", titolo: "Tasks and resources" },
  { id: "calendari", titolo: "Working calendars" },
  { id: "perimetri-utenti", titolo: "User scopes" },
  { id: "gantt", titolo: "Gantt" },
  { id: "guida", titolo: "Guide" },
  { id: "about", titolo: "About" },
];

const esegui: EsecutoreComandi = (id) => {
  const layout = statoLayout.getState();
  if (id === "file.nuovo") void nuovoProgettoDaPagina();
  else if (id === "file.apri") void apriProgettoDaPagina();
  else if (id === "aiuto.diagnostica") layout.setDiagnosticsDialogOpen(true);
  else if (id === "file.importa-piano") avvisa("Import plan from MS Project export…", NON_ANCORA_DISPONIBILE);
  else if (id === "file.importa-workbook") avvisa("Import Excel workbook…", NON_ANCORA_DISPONIBILE);
};

function Testata() {
  const { projectName, percorso, attoreId, userName, userRuoli } = statoProgetto();
  const tema = statoAspetto((s) => s.theme);
  const [cambioPassword, setCambioPassword] = useState(false);
  return (
    <header className="cornice-testata">
      <strong title={percorso ?? undefined}>{projectName}</strong>
      <Pulsante variante="ghost" dimensione="sm" onClick={() => esegui("file.nuovo")}>
        New project…
      </Pulsante>
      <Pulsante variante="ghost" dimensione="sm" onClick={() => esegui("file.apri")}>
        Open project…
      </Pulsante>
      <Pulsante variante="ghost" dimensione="sm" onClick={() => esegui("aiuto.diagnostica")}>
        Diagnostics…
      </Pulsante>
      <span className="spazio" />
      <Pulsante variante="ghost" dimensione="sm" onClick={() => statoAspetto.getState().toggleTheme()}>
        {tema === "scuro" ? "Light theme" : "Dark theme"}
      </Pulsante>
      {percorso !== null && attoreId !== null && (
        <>
          <b title={userRuoli.map(etichettaRuolo).join(", ")}>{userName}</b>
          {userRuoli.length > 0 && <span className="distintivo">{etichettaRuolo(userRuoli[0])}</span>}
          <Pulsante variante="outline" dimensione="sm" onClick={() => setCambioPassword(true)}>
            Change password…
          </Pulsante>
          <Pulsante variante="outline" dimensione="sm" onClick={() => statoProgetto.getState().setAttore(null)}>
            Log out
          </Pulsante>
          <DialogoCambioPassword
            percorso={percorso}
            userId={attoreId}
            aperto={cambioPassword}
            onApertoChange={setCambioPassword}
          />
        </>
      )}
    </header>
  );
}

function Area() {
  const { tabs, activeTabId, openScreen } = statoLayout();
  const attiva = tabs.find((t) => t.id === activeTabId);
  useEffect(() => {
    if (statoLayout.getState().tabs.length === 0) statoLayout.getState().openScreen("home", "Home");
  }, []);
  const Schermata = attiva ? SCHERMATE_PER_ID[attiva.screenId] : undefined;
  return (
    <>
      <nav className="cornice-schede" aria-label="Screens">
        {SCHERMATE.map((s) => (
          <Pulsante
            key={s.id}
            variante={attiva?.screenId === s.id ? "secondary" : "ghost"}
            dimensione="sm"
            aria-current={attiva?.screenId === s.id ? "page" : undefined}
            onClick={() => openScreen(s.id, s.titolo)}
          >
            {s.titolo}
          </Pulsante>
        ))}
      </nav>
      <main className="cornice-schermata">
        {Schermata ? <Schermata key={attiva!.id} /> : <PannelloVuoto>{attiva?.title ?? "No tab open."}</PannelloVuoto>}
      </main>
    </>
  );
}

export function App() {
  const percorso = statoProgetto((s) => s.percorso);
  const nomeProgetto = statoProgetto((s) => s.projectName);
  const attoreId = statoProgetto((s) => s.attoreId);
  return (
    <ContestoComandi.Provider value={esegui}>
      {percorso !== null && attoreId === null ? (
        <SchermataAccesso key={percorso} percorso={percorso} nomeProgetto={nomeProgetto} />
      ) : (
        <div className="cornice">
          <Testata />
          <Area />
        </div>
      )}
      <DialogoDiagnostica />
      <PilaAvvisi />
    </ContestoComandi.Provider>
  );
}
