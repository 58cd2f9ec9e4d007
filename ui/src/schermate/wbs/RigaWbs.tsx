// One row of the WBS table: code with its toggle, name, budget editor,
// the subtree's measures, coverage, tasks and the row's actions.
import type { KeyboardEvent, MouseEvent } from "react";
import { IconaCestino, IconaChiudi, IconaConferma, IconaDestra, IconaGiu, IconaMatita } from "../../componenti/icone";
import { Pulsante } from "../../componenti/Pulsante";
import type { MisureNodoWbs } from "../../engine";
import { formatoImporto, formatoPercentuale, MANCANTE } from "../../servizi/formati/formato";
import type { NodoWbs } from "../../servizi/trasporto/risultati";
import { IndiceConLuce } from "../../componenti/IndiceConLuce";
import { distintivoNodo } from "./alberoWbs";
import { EditorBudgetWbs } from "./EditorBudgetWbs";

export interface NodoInModifica {
  codice: string;
  nuovoCodice: string;
  nome: string;
}

export interface PropsRigaWbs {
  percorso: string;
  nodo: NodoWbs;
  profondita: number;
  /** Null for a leaf and in the flat list, where no toggle shows. */
  espanso: boolean | null;
  /** In the tree a leaf keeps the toggle's room, so codes of one depth line up. */
  albero: boolean;
  misure: MisureNodoWbs | undefined;
  /** Null without a status point. */
  copertura: number | null;
  modifica: NodoInModifica | null;
  onToggle(): void;
  onTasto(e: KeyboardEvent<HTMLTableRowElement>): void;
  onApri(): void;
  onModifica(m: NodoInModifica | null): void;
  onSalvaNodo(): void;
  onElimina(): void;
}

const percentuale = (parte: number, bac: number) => (bac > 0 ? formatoPercentuale((parte / bac) * 100, 2) : MANCANTE);

export function RigaWbs(p: PropsRigaWbs) {
  const { nodo, misure, modifica } = p;
  const codice = nodo.codice;
  const clic = (e: MouseEvent) => {
    if ((e.target as HTMLElement).closest("input, button, .editor-budget-wbs")) return;
    p.onApri();
  };
  return (
    <tr tabIndex={0} data-codice={codice} onClick={clic} onKeyDown={p.onTasto}>
      <td style={{ paddingLeft: `${p.profondita * 16}px` }}>
        {p.espanso === null && p.albero && <span className="posto-interruttore" />}
        {p.espanso !== null && (
          <Pulsante variante="ghost" dimensione="icon" aria-label={`${p.espanso ? "Collapse" : "Expand"} ${codice}`} onClick={p.onToggle}>
            {p.espanso ? <IconaGiu /> : <IconaDestra />}
          </Pulsante>
        )}
        {modifica ? (
          <input
            aria-label={`Code for node ${codice}`}
            value={modifica.nuovoCodice}
            onChange={(e) => p.onModifica({ ...modifica, nuovoCodice: e.target.value })}
          />
        ) : (
          codice
        )}
      </td>
      <td>
        {modifica ? (
          <input
            aria-label={`Name for node ${codice}`}
            value={modifica.nome}
            onChange={(e) => p.onModifica({ ...modifica, nome: e.target.value })}
            onKeyDown={(e) => {
              if (e.key === "Enter") p.onSalvaNodo();
              else if (e.key === "Escape") p.onModifica(null);
            }}
          />
        ) : nodo.genitore === null ? (
          <b>{nodo.nome}</b>
        ) : (
          nodo.nome
        )}
      </td>
      <td className="destra">
        <EditorBudgetWbs percorso={p.percorso} codice={codice} budget={nodo.budget} />
      </td>
      <td className="destra">{formatoImporto(misure?.input.pv)}</td>
      <td className="destra">{formatoImporto(misure?.input.ev)}</td>
      <td className="destra">{formatoImporto(misure?.input.ac)}</td>
      <td className="destra">{formatoImporto(misure?.output.cv)}</td>
      <td className="destra">{formatoImporto(misure?.output.sv)}</td>
      <td className="destra">
        {misure ? <IndiceConLuce valore={misure.output.cpi} luce={misure.output.cpiLight} titoloMancante="not defined" /> : MANCANTE}
      </td>
      <td className="destra">
        {misure ? <IndiceConLuce valore={misure.output.spi} luce={misure.output.spiLight} titoloMancante="not defined" /> : MANCANTE}
      </td>
      <td className="destra">{formatoImporto(misure?.output.eac)}</td>
      <td className="destra">{formatoImporto(misure?.output.vac)}</td>
      <td className="destra">{misure ? percentuale(misure.input.pv, misure.input.bac) : MANCANTE}</td>
      <td className="destra">{misure ? percentuale(misure.input.ev, misure.input.bac) : MANCANTE}</td>
      <td className="destra">{p.copertura === null ? MANCANTE : formatoPercentuale(p.copertura * 100, 2)}</td>
      <td className="destra">{nodo.task}</td>
      <td className="azioni-riga">
        {misure && !modifica && (
          <span className={`distintivo luce-${distintivoNodo(misure).luce}`}>{distintivoNodo(misure).testo}</span>
        )}
        {modifica ? (
          <>
            <Pulsante variante="ghost" dimensione="icon" aria-label="Save node" onClick={p.onSalvaNodo}>
              <IconaConferma />
            </Pulsante>
            <Pulsante variante="ghost" dimensione="icon" aria-label="Cancel edit" onClick={() => p.onModifica(null)}>
              <IconaChiudi />
            </Pulsante>
          </>
        ) : (
          <>
            <Pulsante
              variante="ghost"
              dimensione="icon"
              aria-label={`Edit ${codice}`}
              onClick={() => p.onModifica({ codice, nuovoCodice: codice, nome: nodo.nome })}
            >
              <IconaMatita />
            </Pulsante>
            <Pulsante variante="ghost" dimensione="icon" aria-label={`Delete ${codice}`} onClick={p.onElimina}>
              <IconaCestino />
            </Pulsante>
          </>
        )}
      </td>
    </tr>
  );
}
