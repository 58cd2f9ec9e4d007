// The notice stack, in the order notices were pushed. Placed first in a
// screen's scrolling area it stays at the area's top right; anywhere else
// it sits at the window's bottom right.
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { IconaChiudi } from "./icone";
import { Pulsante } from "./Pulsante";

export function PilaAvvisi() {
  const avvisi = elencoAvvisi((s) => s.avvisi);
  const dismiss = elencoAvvisi((s) => s.dismiss);
  return (
    <div className="pila-avvisi" aria-live="polite">
      <div className="avvisi">
        {avvisi.map((a) => (
          <div
            key={a.id}
            className={a.variant === "destructive" ? "avviso avviso-destructive" : "avviso"}
            role={a.variant === "destructive" ? "alert" : "status"}
            data-testid="avviso"
          >
            <div className="avviso-titolo">{a.title}</div>
            {a.description && <div className="avviso-descrizione">{a.description}</div>}
            <Pulsante variante="ghost" dimensione="icon" aria-label="Dismiss notification" title="Dismiss notification" onClick={() => dismiss(a.id)}>
              <IconaChiudi />
            </Pulsante>
          </div>
        ))}
      </div>
    </div>
  );
}
