// The sidebar: the brand, the five groups of screens and the collapse
// button. Collapsed, it keeps only the icons, each with its label as
// tooltip.
import { Suggerimento } from "../componenti/Suggerimento";
import { statoLayout, type StatoLayout } from "../servizi/stato/statoLayout";
import { IconaComprimi, IconaEspandi } from "./icone";
import { GRUPPI, SCHERMATE_BARRA, schermata } from "./schermate";

function screenAttivo({ tabs, activeTabId }: StatoLayout): string | null {
  return tabs.find((t) => t.id === activeTabId)?.screenId ?? null;
}

export function BarraLaterale() {
  const compressa = statoLayout((s) => s.sidebarCollapsed);
  const attivo = statoLayout(screenAttivo);
  const openScreen = statoLayout((s) => s.openScreen);
  const toggleSidebar = statoLayout((s) => s.toggleSidebar);

  return (
    <nav className={compressa ? "barra-laterale compressa" : "barra-laterale"} aria-label="Screens">
      <button type="button" className="marchio" onClick={() => openScreen("home", schermata("home")!.label)}>
        <img src="branding/marchio-vm.png" alt="" width={28} height={28} />
        {!compressa && <span className="marchio-nome">Orvanta</span>}
      </button>
      <div className="barra-laterale-gruppi">
        {GRUPPI.map((g) => (
          <div key={g.id} className="gruppo-laterale" role="group" aria-label={g.label}>
            {!compressa && <div className="gruppo-etichetta">{g.label}</div>}
            {SCHERMATE_BARRA.filter((sc) => sc.gruppo === g.id).map((sc) => {
              const voce = (
                <button
                  key={sc.id}
                  type="button"
                  className="voce-laterale"
                  aria-current={attivo === sc.id ? "page" : undefined}
                  aria-label={compressa ? sc.label : undefined}
                  onClick={() => openScreen(sc.id, sc.label)}
                >
                  <sc.Icona dimensione={18} />
                  {!compressa && <span>{sc.label}</span>}
                </button>
              );
              return compressa ? (
                <Suggerimento key={sc.id} testo={sc.label}>
                  {voce}
                </Suggerimento>
              ) : (
                voce
              );
            })}
          </div>
        ))}
      </div>
      <div className="barra-laterale-piede">
        {compressa ? (
          <Suggerimento testo="Expand sidebar (Ctrl+B)">
            <button type="button" className="voce-laterale" aria-label="Expand sidebar" onClick={toggleSidebar}>
              <IconaEspandi dimensione={18} />
            </button>
          </Suggerimento>
        ) : (
          <Suggerimento testo="Collapse sidebar (Ctrl+B)">
            <button type="button" className="voce-laterale" onClick={toggleSidebar}>
              <IconaComprimi dimensione={18} />
              <span>Collapse</span>
            </button>
          </Suggerimento>
        )}
      </div>
    </nav>
  );
}
