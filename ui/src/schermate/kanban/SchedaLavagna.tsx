// The Board tab: the board's tasks, its columns side by side with their
// cards (dragged between and within columns), the form for a new column
// and the effort spent per task.
import { closestCorners, DndContext, type DragEndEvent, DragOverlay, type DragStartEvent, useSensor, useSensors } from "@dnd-kit/core";
import { type FormEvent, useEffect, useMemo, useRef, useState } from "react";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { chiamaComando, eseguiModifica } from "../../servizi/comandi";
import { useDatiComandoConArgomenti } from "../../servizi/datiComando";
import type { LavagnaKanban, RigaTaskEvm, SottotaskKanban } from "../../servizi/risultati";
import { versioneDati } from "../../servizi/versioneDati";
import { CartaLavagna } from "./CartaLavagna";
import { type AzioniColonna, ColonnaLavagna } from "./ColonnaLavagna";
import { DialogoCarta } from "./DialogoCarta";
import { DialogoColonna, ETICHETTA_FATTA } from "./DialogoColonna";
import { DialogoNote } from "./DialogoNote";
import { cartaDaTrascinamento, cartePerColonna, colonneInOrdine, ordineDopoSpostamento, spostamentoDelRilascio } from "./disposizione";
import { CHIAVE_CARTE_COMPATTE, CHIAVE_COLONNE_COLLASSATE, useInsiemeLocale } from "./insiemeLocale";
import { ModuloNuovaCarta } from "./ModuloNuovaCarta";
import { formatoOre } from "./ore";
import { type OpzioniSensoreLavagna, SensoreLavagna } from "./sensoreLavagna";
import { TabellaEffort } from "./TabellaEffort";
import { stileColore } from "./tavolozza";
import { TaskDellaLavagna } from "./TaskDellaLavagna";

/** A drag starts only after the pointer has moved this far, so a click on the grip stays a click. */
const DISTANZA_ATTIVAZIONE_PX = 6;
const NESSUNA_CARTA: readonly SottotaskKanban[] = [];

/**
 * Where the last drop stands: its move being answered (`versione` null),
 * or answered and waiting for the board's cards read at that data version.
 */
type AttesaSpostamento = { versione: number | null } | null;

export function SchedaLavagna({ percorso, lavagna, task }: { percorso: string; lavagna: LavagnaKanban; task: readonly RigaTaskEvm[] }) {
  const perLavagna = { boardId: lavagna.id };
  const colonne = useDatiComandoConArgomenti("kanban_colonne", percorso, perLavagna);
  const carte = useDatiComandoConArgomenti("kanban_sottotask_elenco", percorso, perLavagna);
  const effort = useDatiComandoConArgomenti("kanban_riepilogo_effort", percorso, perLavagna);
  const collassate = useInsiemeLocale(CHIAVE_COLONNE_COLLASSATE);
  const compatte = useInsiemeLocale(CHIAVE_CARTE_COMPATTE);
  const [colonnaInModifica, setColonnaInModifica] = useState<number | null>(null);
  const [cartaInModifica, setCartaInModifica] = useState<SottotaskKanban | null>(null);
  const [cartaNote, setCartaNote] = useState<SottotaskKanban | null>(null);
  const [aggiuntaIn, setAggiuntaIn] = useState<number | null>(null);
  const [trascinata, setTrascinata] = useState<SottotaskKanban | null>(null);
  const [attesa, setAttesa] = useState<AttesaSpostamento>(null);
  // Read by the sensor at each press, set at the drop itself: a press right
  // after a drop, before the page has drawn again, is refused as well.
  const occupata = useRef(false);
  // Stable, so the grips' listeners, and with them every card, stay as drawn.
  const [opzioniSensore] = useState<OpzioniSensoreLavagna>(() => ({
    activationConstraint: { distance: DISTANZA_ATTIVAZIONE_PX },
    bloccato: () => occupata.current,
  }));
  const sensori = useSensors(useSensor(SensoreLavagna, opzioniSensore));

  const inOrdine = colonneInOrdine(colonne.dati ?? []);
  const tutteLeCarte = carte.dati ?? NESSUNA_CARTA;
  const perColonna = useMemo(() => cartePerColonna(tutteLeCarte), [tutteLeCarte]);

  const taskQui = task.filter((t) => t.kanbanBoardId === lavagna.id);
  const tutteCollassate = inOrdine.length > 0 && inOrdine.every((c) => collassate.ids.has(c.id));
  const inModifica = inOrdine.find((c) => c.id === colonnaInModifica);

  // The board is free again once its cards have been read after the move.
  useEffect(() => {
    const versione = attesa?.versione ?? null;
    if (versione !== null && carte.versioneCaricata !== null && carte.versioneCaricata >= versione) {
      occupata.current = false;
      setAttesa(null);
    }
  }, [attesa, carte.versioneCaricata]);

  const azioniColonna = (id: number): AzioniColonna => ({
    onAlternaCollassata: () => collassate.alterna(id),
    onSposta: (verso: -1 | 1) => {
      const ordine = ordineDopoSpostamento(inOrdine, id, verso);
      if (ordine) void eseguiModifica("Columns not reordered", () => chiamaComando(percorso, "kanban_riordina_colonne", { boardId: lavagna.id, ordine }));
    },
    onModifica: () => setColonnaInModifica(id),
    onRimuovi: () => void eseguiModifica("Column not removed", () => chiamaComando(percorso, "kanban_elimina_colonna", { id }), "Column removed"),
    onColora: (colore: string | null) =>
      void eseguiModifica("Column color not saved", () => chiamaComando(percorso, "kanban_imposta_colore_colonna", { id, colore })),
  });

  const inizio = ({ active }: DragStartEvent) => {
    const id = cartaDaTrascinamento(String(active.id));
    setTrascinata(tutteLeCarte.find((c) => c.id === id) ?? null);
  };
  const rilascio = ({ active, over }: DragEndEvent) => {
    setTrascinata(null);
    const id = cartaDaTrascinamento(String(active.id));
    if (id === null) return;
    const spostamento = spostamentoDelRilascio(tutteLeCarte, id, over === null ? null : String(over.id));
    if (!spostamento) return;
    occupata.current = true;
    setAttesa({ versione: null });
    void eseguiModifica("Sub-task not moved", () => chiamaComando(percorso, "kanban_sposta_sottotask", { id, ...spostamento })).then((fatto) => {
      // A refused move changed nothing: the board is free at once.
      if (fatto) {
        setAttesa({ versione: versioneDati.getState().versione });
      } else {
        occupata.current = false;
        setAttesa(null);
      }
    });
  };

  return (
    <div className="kanban-lavagna-scheda">
      <TaskDellaLavagna percorso={percorso} lavagna={lavagna} task={task} />
      {inOrdine.length === 0 ? (
        <p className="segnaposto">No column yet: create one below.</p>
      ) : (
        <>
          <div className="kanban-strumenti" role="toolbar" aria-label="Board view">
            <Pulsante
              variante="outline"
              dimensione="sm"
              onClick={() => collassate.imposta(tutteCollassate ? [] : inOrdine.map((c) => c.id))}
            >
              {tutteCollassate ? "Expand columns" : "Collapse columns"}
            </Pulsante>
            <Pulsante
              variante="outline"
              dimensione="sm"
              onClick={() => compatte.imposta(compatte.ids.size > 0 ? [] : tutteLeCarte.map((c) => c.id))}
            >
              {compatte.ids.size > 0 ? "Expand cards" : "Compact cards"}
            </Pulsante>
          </div>
          <DndContext
            sensors={sensori}
            collisionDetection={closestCorners}
            onDragStart={inizio}
            onDragEnd={rilascio}
            onDragCancel={() => setTrascinata(null)}
          >
            <div className="kanban-colonne" aria-busy={attesa !== null}>
              {inOrdine.map((c, i) => {
                const proprie = perColonna.get(c.id) ?? NESSUNA_CARTA;
                return (
                  <ColonnaLavagna
                    key={c.id}
                    colonna={c}
                    carte={proprie}
                    collassata={collassate.ids.has(c.id)}
                    prima={i === 0}
                    ultima={i === inOrdine.length - 1}
                    azioni={azioniColonna(c.id)}
                  >
                    {proprie.length === 0 ? (
                      <p className="segnaposto">No sub-task: drop one here.</p>
                    ) : (
                      <ul className="kanban-carte" aria-label={`Sub-tasks of ${c.nome}`}>
                        {proprie.map((carta) => (
                          <CartaLavagna
                            key={carta.id}
                            percorso={percorso}
                            carta={carta}
                            compatta={compatte.ids.has(carta.id)}
                            onAlternaCompatta={compatte.alterna}
                            onModifica={setCartaInModifica}
                            onNote={setCartaNote}
                          />
                        ))}
                      </ul>
                    )}
                    {aggiuntaIn === c.id ? (
                      <ModuloNuovaCarta percorso={percorso} colonnaId={c.id} task={taskQui} onChiudi={() => setAggiuntaIn(null)} />
                    ) : (
                      <span title={taskQui.length === 0 ? "Assign a task to this board first" : undefined}>
                        <Pulsante variante="ghost" dimensione="sm" disabled={taskQui.length === 0} onClick={() => setAggiuntaIn(c.id)}>
                          Add card
                        </Pulsante>
                      </span>
                    )}
                  </ColonnaLavagna>
                );
              })}
            </div>
            <DragOverlay>
              {trascinata && (
                <div className="kanban-carta kanban-anteprima" style={stileColore(trascinata.colore)}>
                  <span>{trascinata.nome}</span>
                  <span className="kanban-ore">{formatoOre(trascinata.puntiEffort)}</span>
                </div>
              )}
            </DragOverlay>
          </DndContext>
        </>
      )}
      <ModuloNuovaColonna percorso={percorso} boardId={lavagna.id} />
      <TabellaEffort righe={effort.dati ?? []} />
      {inModifica && <DialogoColonna percorso={percorso} colonna={inModifica} onChiudi={() => setColonnaInModifica(null)} />}
      {cartaInModifica && <DialogoCarta key={cartaInModifica.id} percorso={percorso} carta={cartaInModifica} onChiudi={() => setCartaInModifica(null)} />}
      {cartaNote && (
        <DialogoNote
          key={cartaNote.id}
          percorso={percorso}
          carta={tutteLeCarte.find((c) => c.id === cartaNote.id) ?? cartaNote}
          onChiudi={() => setCartaNote(null)}
        />
      )}
    </div>
  );
}

function ModuloNuovaColonna({ percorso, boardId }: { percorso: string; boardId: number }) {
  const [nome, setNome] = useState("");
  const [fatta, setFatta] = useState(false);
  const crea = async (e: FormEvent) => {
    e.preventDefault();
    if (await eseguiModifica("Column not created", () => chiamaComando(percorso, "kanban_crea_colonna", { boardId, nome, isDone: fatta }), "Column created")) {
      setNome("");
      setFatta(false);
    }
  };
  return (
    <Sezione titolo="New column">
      <form className="kanban-nuova-colonna" aria-label="New column" onSubmit={crea}>
        <CampoEtichettato etichetta="Name" htmlFor="kanban-nuova-colonna-nome">
          <input id="kanban-nuova-colonna-nome" required value={nome} onChange={(e) => setNome(e.target.value)} />
        </CampoEtichettato>
        <label className="casella">
          <input type="checkbox" checked={fatta} onChange={(e) => setFatta(e.target.checked)} />
          {ETICHETTA_FATTA}
        </label>
        <Pulsante type="submit">New column</Pulsante>
      </form>
    </Sezione>
  );
}
