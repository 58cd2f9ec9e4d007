// The Board tab: the board's tasks, its columns side by side with their
// cards (dragged between and within columns), the form for a new column
// and the effort spent per task.
import { type FormEvent, useEffect, useMemo, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { CampoEtichettato, PannelloVuoto, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { useDatiComandoConArgomenti } from "../../servizi/trasporto/datiComando";
import type { LavagnaKanban, RigaTaskEvm, SottotaskKanban } from "../../servizi/trasporto/risultati";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { CarteColonna } from "./CarteColonna";
import { type AzioniColonna, ColonnaLavagna } from "./ColonnaLavagna";
import { DialogoCarta } from "./DialogoCarta";
import { DialogoColonna, ETICHETTA_FATTA } from "./DialogoColonna";
import { DialogoNote } from "./DialogoNote";
import { cartePerColonna, colonneInOrdine, ordineDopoSpostamento, spostamentoAlSegno } from "./disposizione";
import { CHIAVE_CARTE_COMPATTE, CHIAVE_COLONNE_COLLASSATE, useInsiemeLocale } from "./insiemeLocale";
import { ModuloNuovaCarta } from "./ModuloNuovaCarta";
import { formatoOre } from "./ore";
import { TabellaEffort } from "./TabellaEffort";
import { stileColore } from "./tavolozza";
import { TaskDellaLavagna } from "./TaskDellaLavagna";
import { cartaTrascinata, posizioneAnteprima, type Segno, segnoRilascio, useTrascinamentoCarte } from "./trascinamento";
import { kanbanCreaColonna, kanbanEliminaColonna, kanbanImpostaColoreColonna, kanbanRiordinaColonne, kanbanSpostaSottotask } from "./chiamate";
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
  const [attesa, setAttesa] = useState<AttesaSpostamento>(null);
  // Read at each press on a grip, set at the drop itself: a press right
  // after a drop, before the page has drawn again, is refused as well.
  const occupata = useRef(false);
  const rigaColonne = useRef<HTMLDivElement>(null);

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
      if (ordine) void eseguiModifica("Columns not reordered", () => kanbanRiordinaColonne(percorso, { boardId: lavagna.id, ordine }));
    },
    onModifica: () => setColonnaInModifica(id),
    onRimuovi: () => void eseguiModifica("Column not removed", () => kanbanEliminaColonna(percorso, { id }), "Column removed"),
    onColora: (colore: string | null) =>
      void eseguiModifica("Column color not saved", () => kanbanImpostaColoreColonna(percorso, { id, colore })),
  });

  const rilascio = (id: number, segno: Segno) => {
    const spostamento = spostamentoAlSegno(tutteLeCarte, id, segno);
    if (!spostamento) return;
    occupata.current = true;
    setAttesa({ versione: null });
    void eseguiModifica("Sub-task not moved", () => kanbanSpostaSottotask(percorso, { id, ...spostamento })).then((fatto) => {
      // A refused move changed nothing: the board is free at once.
      if (fatto) {
        setAttesa({ versione: versioneDati.getState().versione });
      } else {
        occupata.current = false;
        setAttesa(null);
      }
    });
  };
  // Stable, so that the cards holding it are not drawn again.
  const premiManiglia = useTrascinamentoCarte(rigaColonne, {
    bloccato: () => occupata.current,
    altreCarte: (colonnaId, carta) => (perColonna.get(colonnaId) ?? NESSUNA_CARTA).filter((c) => c.id !== carta).length,
    onRilascio: rilascio,
  });

  return (
    <div className="kanban-lavagna-scheda">
      <TaskDellaLavagna percorso={percorso} lavagna={lavagna} task={task} />
      {colonne.dati === null || carte.dati === null ? (
        <PannelloVuoto>Loading…</PannelloVuoto>
      ) : inOrdine.length === 0 ? (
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
          <div className="kanban-colonne" ref={rigaColonne} aria-busy={attesa !== null}>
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
                    <CarteColonna
                      nomeColonna={c.nome}
                      percorso={percorso}
                      carte={proprie}
                      compatte={compatte.ids}
                      onAlternaCompatta={compatte.alterna}
                      onModifica={setCartaInModifica}
                      onNote={setCartaNote}
                      onPremiManiglia={premiManiglia}
                    />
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
          <SegnoRilascio />
          <AnteprimaTrascinata carte={tutteLeCarte} />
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

// The marker and the preview are drawn in the page's body, outside the
// screen's scrolling box: moved inside it, each of their moves had the
// browser paint the whole box again.

/** The line between two cards (or after the last) where the dragged card will land. */
function SegnoRilascio() {
  const linea = segnoRilascio((s) => s.segno?.linea ?? null);
  if (linea === null) return null;
  return createPortal(
    <div
      className="kanban-segno-rilascio"
      data-testid="segno-rilascio"
      aria-hidden="true"
      style={{ width: linea.larghezza, transform: `translate(${linea.x}px, ${linea.y}px)` }}
    />,
    document.body,
  );
}

/** The dragged card's name and hours, following the pointer. */
function AnteprimaTrascinata({ carte }: { carte: readonly SottotaskKanban[] }) {
  const { carta: id, larghezza } = cartaTrascinata();
  const { x, y } = posizioneAnteprima();
  const carta = id === null ? undefined : carte.find((c) => c.id === id);
  if (!carta) return null;
  return createPortal(
    <div
      className="kanban-carta kanban-anteprima"
      aria-hidden="true"
      style={{ ...stileColore(carta.colore), width: larghezza, transform: `translate(${x}px, ${y}px)` }}
    >
      <span>{carta.nome}</span>
      <span className="kanban-ore">{formatoOre(carta.puntiEffort)}</span>
    </div>,
    document.body,
  );
}

function ModuloNuovaColonna({ percorso, boardId }: { percorso: string; boardId: number }) {
  const [nome, setNome] = useState("");
  const [fatta, setFatta] = useState(false);
  const crea = async (e: FormEvent) => {
    e.preventDefault();
    if (await eseguiModifica("Column not created", () => kanbanCreaColonna(percorso, { boardId, nome, isDone: fatta }), "Column created")) {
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
