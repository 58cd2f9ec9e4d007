// The reorder dialog: the tasks as a tree, moved among their siblings by
// drag, keyboard or arrows, or sorted level by level; Apply renumbers the
// UIDs 1, 2, 3… in the order shown.
import type { DragEndEvent } from "@dnd-kit/core";
import * as Dialog from "@radix-ui/react-dialog";
import { useCallback, useMemo, useState } from "react";
import { IconaChiudi } from "../../../componenti/icone";
import { Pulsante } from "../../../componenti/Pulsante";
import { avvisa, mostraErrore } from "../../../servizi/stato/avvisi";
import type { RigaTaskEvm } from "../../../servizi/trasporto/risultati";
import { versioneDati } from "../../../servizi/stato/versioneDati";
import {
  appiattisci,
  contaCambiati,
  costruisciMappaFigli,
  ordinaLivelli,
  PER_INIZIO,
  PER_WBS,
  sposta,
  stessaMappa,
  trascina,
  type MappaFigli,
  type VoceRiordino,
} from "./alberoRiordino";
import { ElencoRiordino, type PosizioneTra } from "./ElencoRiordino";
import { taskRinumera } from "../chiamate";

export function testoRinumerati(n: number): string {
  if (n === 0) return "Order unchanged";
  return n === 1 ? "1 task renumbered" : `${n} tasks renumbered`;
}

/** Each task's place among its siblings, read once per order. */
function posizioniTra(mappa: MappaFigli): Map<number, PosizioneTra> {
  const posizioni = new Map<number, PosizioneTra>();
  for (const figli of mappa.values()) figli.forEach((id, posizione) => posizioni.set(id, { posizione, fratelli: figli.length }));
  return posizioni;
}

export function DialogoRiordino({
  percorso,
  tasks,
  onChiudi,
  onApplicato,
}: {
  percorso: string;
  tasks: readonly RigaTaskEvm[];
  onChiudi(): void;
  onApplicato(): void;
}) {
  const iniziale = useMemo(() => costruisciMappaFigli(tasks), [tasks]);
  const perId = useMemo(() => new Map(tasks.map((t) => [t.id, t])), [tasks]);
  const [mappa, setMappa] = useState<MappaFigli>(iniziale);
  const [seguita, setSeguita] = useState<number | null>(null);
  const [invio, setInvio] = useState(false);
  const voci = useMemo(() => appiattisci(mappa), [mappa]);
  const posizioni = useMemo(() => posizioniTra(mappa), [mappa]);
  const cambiati = useMemo(() => contaCambiati(voci, perId), [voci, perId]);
  const modificata = useMemo(() => !stessaMappa(mappa, iniziale), [mappa, iniziale]);

  const onSposta = useCallback((voce: VoceRiordino, da: number, a: number) => {
    setMappa((m) => sposta(m, voce.padre, da, a));
    setSeguita(voce.id);
  }, []);

  const onTrascinato = ({ active, over }: DragEndEvent) => {
    const esito = trascina(mappa, voci, Number(active.id), over ? Number(over.id) : null);
    if (esito.tipo === "spostato") setMappa(esito.mappa);
    else if (esito.tipo === "altro-padre") {
      avvisa(
        "Move it among tasks with the same parent",
        "A task moves together with its summary. To put it under another summary, change its Parent (UID) in the task table.",
      );
    }
  };

  const applica = async () => {
    setInvio(true);
    try {
      const n = await taskRinumera(percorso, { ordine: voci.map((v) => v.id) });
      avvisa(testoRinumerati(n));
      onApplicato();
      // Every list showing the tasks follows their new numbers.
      versioneDati.getState().aggiorna();
    } catch (errore) {
      mostraErrore("Tasks not reordered", errore);
      setInvio(false);
    }
  };

  return (
    <Dialog.Root open onOpenChange={(aperto) => !aperto && onChiudi()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialogo-velo" />
        <Dialog.Content className="dialogo dialogo-largo" aria-describedby={undefined}>
          <Dialog.Title className="dialogo-titolo">Reorder tasks and renumber UIDs</Dialog.Title>
          <Dialog.Close asChild>
            <Pulsante variante="ghost" dimensione="icon" className="dialogo-chiudi" aria-label="Close">
              <IconaChiudi />
            </Pulsante>
          </Dialog.Close>
          <p>
            Drag a task (or use the arrows) to move it among the tasks with the same parent: a summary moves with its
            children. On <b>Apply</b> the UIDs become 1, 2, 3… in this order. Dependencies, progress, baselines,
            assignments and Kanban follow their task.
          </p>
          <p>
            If the plan comes from MS Project or Primavera, each task keeps its original ID for re-sync. Workbooks,
            reports and documents exported earlier still show the old UIDs.
          </p>
          <div className="barra-strumenti">
            <span>Sort within each level:</span>
            <Pulsante variante="outline" dimensione="sm" onClick={() => setMappa(ordinaLivelli(mappa, perId, PER_WBS))}>
              By WBS
            </Pulsante>
            <Pulsante variante="outline" dimensione="sm" onClick={() => setMappa(ordinaLivelli(mappa, perId, PER_INIZIO))}>
              By planned start
            </Pulsante>
            <Pulsante variante="outline" dimensione="sm" disabled={!modificata} onClick={() => setMappa(iniziale)}>
              Reset
            </Pulsante>
            <span className="spazio" />
            <span role="status">{cambiati === 0 ? "No UID changes" : `${cambiati} of ${voci.length} UIDs will change`}</span>
          </div>
          <ElencoRiordino
            voci={voci}
            perId={perId}
            posizioni={posizioni}
            seguita={seguita}
            onSposta={onSposta}
            onTrascinato={onTrascinato}
          />
          <div className="dialogo-pulsanti">
            <Pulsante variante="outline" onClick={onChiudi}>
              Cancel
            </Pulsante>
            <Pulsante disabled={invio || cambiati === 0} onClick={applica}>
              {invio ? "Applying…" : "Apply"}
            </Pulsante>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
