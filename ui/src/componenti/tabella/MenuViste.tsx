// The Views menu: save the table's current sorting, filters, visibility,
// order and widths under a name, apply a saved view, delete one.
import * as Popover from "@radix-ui/react-popover";
import { useState } from "react";
import { leggiViste, scriviViste, type VistaSalvata } from "../../servizi/stato/visteSalvate";
import { IconaChiudi, IconaViste } from "../icone";
import { Pulsante } from "../Pulsante";

export type StatoVista = Omit<VistaSalvata, "id" | "name">;

export function MenuViste({
  tableId,
  statoAttuale,
  applica,
}: {
  tableId: string;
  statoAttuale(): StatoVista;
  applica(vista: StatoVista): void;
}) {
  const [viste, setViste] = useState<VistaSalvata[]>([]);
  const [nome, setNome] = useState("");

  const aggiornaViste = (nuove: VistaSalvata[]) => {
    setViste(nuove);
    scriviViste(tableId, nuove);
  };
  const salva = () => {
    const n = nome.trim();
    if (n === "") return;
    aggiornaViste([...leggiViste(tableId), { id: `vista-${Date.now()}`, name: n, ...statoAttuale() }]);
    setNome("");
  };

  return (
    <Popover.Root onOpenChange={(aperto) => aperto && setViste(leggiViste(tableId))}>
      <Popover.Trigger asChild>
        <Pulsante variante="outline" dimensione="sm" aria-label="Views">
          <IconaViste dimensione={14} /> <span className="etichetta-comprimibile">Views</span>
        </Pulsante>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="sovrapposto" align="end" sideOffset={4}>
          <div className="elenco-viste">
            <form
              className="vista"
              onSubmit={(e) => {
                e.preventDefault();
                salva();
              }}
            >
              <input placeholder="View name…" aria-label="View name" value={nome} onChange={(e) => setNome(e.target.value)} />
              <Pulsante type="submit" dimensione="sm" disabled={nome.trim() === ""}>
                Save
              </Pulsante>
            </form>
            {viste.length === 0 ? (
              <p className="segnaposto">No saved view.</p>
            ) : (
              viste.map((v) => (
                <div key={v.id} className="vista">
                  <Pulsante variante="ghost" dimensione="sm" onClick={() => applica(v)}>
                    {v.name}
                  </Pulsante>
                  <Pulsante
                    variante="ghost"
                    dimensione="sm"
                    aria-label={`Delete ${v.name}`}
                    title="Delete"
                    onClick={() => aggiornaViste(leggiViste(tableId).filter((w) => w.id !== v.id))}
                  >
                    <IconaChiudi dimensione={14} /> Delete
                  </Pulsante>
                </div>
              ))
            )}
          </div>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
