// A register's items as a table, with the state actions that apply to each.
// Only the rows in view (and a few beyond) are drawn: a register of ten
// thousand items shows its first rows as soon as its list has arrived.
import { measureElement } from "@tanstack/react-virtual";
import { memo } from "react";
import { IconaAvvia, IconaCestino, IconaRiapri } from "../../componenti/icone";
import { Pulsante } from "../../componenti/Pulsante";
import { useRigheVirtuali, VISTA_INIZIALE } from "../../componenti/tabella/righeVirtuali";
import { formatoData, MANCANTE } from "../../servizi/formati/formato";
import { azioniApplicabili, etichetta, luceClasse, type Registro, type VoceRegistro } from "./registri";

export type AzioneStato = "avvia" | "chiudi" | "verifica" | "riapri";

const LUCE_STATO: Record<string, string> = { open: "giallo", in_progress: "nd", closed: "verde" };
/** A row's height before it is measured (one line of text and its buttons). */
const ALTEZZA_RIGA = 41;

/** The state badge: open yellow, in progress neutral, closed green, anything else green "Verified". */
function DistintivoStato({ stato }: { stato: string }) {
  const noto = Object.hasOwn(LUCE_STATO, stato);
  return (
    <span className={`distintivo luce-${noto ? LUCE_STATO[stato] : "verde"}`}>{noto ? etichetta(stato) : "Verified"}</span>
  );
}

interface PropsRiga {
  voce: VoceRegistro;
  indice: number;
  conCategoria: boolean;
  puoVerificare: boolean;
  misura(el: HTMLTableRowElement | null): void;
  onAzione(voce: VoceRegistro, azione: AzioneStato): void;
  onElimina(voce: VoceRegistro): void;
}

const RigaRegistro = memo(function RigaRegistro({ voce: v, indice, conCategoria, puoVerificare, misura, onAzione, onElimina }: PropsRiga) {
  const azioni = azioniApplicabili(v.state, puoVerificare);
  const luce = luceClasse(v.classe);
  return (
    <tr ref={misura} data-index={indice} aria-rowindex={indice + 2}>
      <td className={luce === "spento" ? "luce-nd" : `luce-${luce}`}>{etichetta(v.classe)}</td>
      <td>{v.taskUid === null ? MANCANTE : `${v.taskUid} — ${v.taskNome ?? ""}`}</td>
      <td className="testo-a-capo">{v.description}</td>
      {conCategoria && <td>{v.category ?? MANCANTE}</td>}
      <td>{v.ownerNome ?? MANCANTE}</td>
      <td>{v.dueDate === null ? MANCANTE : formatoData(v.dueDate)}</td>
      <td>
        <DistintivoStato stato={v.state} />
      </td>
      <td className="azioni-riga">
        {azioni.avvia && (
          <Pulsante variante="ghost" dimensione="icon" aria-label="Start" title="Start" onClick={() => onAzione(v, "avvia")}>
            <IconaAvvia dimensione={14} />
          </Pulsante>
        )}
        {azioni.chiudi && (
          <Pulsante variante="outline" dimensione="sm" onClick={() => onAzione(v, "chiudi")}>
            Close
          </Pulsante>
        )}
        {azioni.verifica && (
          <Pulsante variante="outline" dimensione="sm" onClick={() => onAzione(v, "verifica")}>
            Verify
          </Pulsante>
        )}
        {azioni.riapri && (
          <Pulsante variante="ghost" dimensione="icon" aria-label="Reopen" title="Reopen" onClick={() => onAzione(v, "riapri")}>
            <IconaRiapri dimensione={14} />
          </Pulsante>
        )}
        <Pulsante variante="ghost" dimensione="icon" aria-label="Delete" title="Delete" onClick={() => onElimina(v)}>
          <IconaCestino dimensione={14} />
        </Pulsante>
      </td>
    </tr>
  );
});

export function TabellaRegistro({
  registro,
  voci,
  puoVerificare,
  onAzione,
  onElimina,
}: {
  registro: Registro;
  voci: VoceRegistro[];
  puoVerificare: boolean;
  onAzione(voce: VoceRegistro, azione: AzioneStato): void;
  onElimina(voce: VoceRegistro): void;
}) {
  const { scorrimento, misuraTestata, virtuale, visibili, sopra, sotto } = useRigheVirtuali(voci.length, (indice) => voci[indice].id, ALTEZZA_RIGA, {
    initialRect: VISTA_INIZIALE,
    // A row measures nothing only where nothing is laid out (a hidden box):
    // it keeps its estimate, or every row would seem to fit in view.
    measureElement: (el, entry, istanza) => measureElement(el, entry, istanza) || ALTEZZA_RIGA,
  });
  if (voci.length === 0) return <p className="segnaposto">{registro.nessunaVoce}</p>;

  const colonne = registro.conCategoria ? 8 : 7;
  return (
    <div className="tabella-registro" ref={scorrimento}>
      <table
        className="semplice"
        aria-label={registro.tipo === "punch-list" ? "Punch items" : "Open points"}
        aria-rowcount={voci.length + 1}
      >
        <thead ref={misuraTestata}>
          <tr aria-rowindex={1}>
            <th>{registro.classe.etichetta}</th>
            <th>Task</th>
            <th>Description</th>
            {registro.conCategoria && <th>Category</th>}
            <th>Owner</th>
            <th>Due date</th>
            <th>State</th>
            <th>
              <span className="solo-lettori">Actions</span>
            </th>
          </tr>
        </thead>
        <tbody>
          {sopra > 0 && (
            <tr aria-hidden className="spaziatore" style={{ height: sopra }}>
              <td colSpan={colonne} />
            </tr>
          )}
          {visibili.map((r) => (
            <RigaRegistro
              key={r.key}
              voce={voci[r.index]}
              indice={r.index}
              conCategoria={registro.conCategoria}
              puoVerificare={puoVerificare}
              misura={virtuale.measureElement}
              onAzione={onAzione}
              onElimina={onElimina}
            />
          ))}
          {sotto > 0 && (
            <tr aria-hidden className="spaziatore" style={{ height: sotto }}>
              <td colSpan={colonne} />
            </tr>
          )}
        </tbody>
      </table>
    </div>
  );
}
