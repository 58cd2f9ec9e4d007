// A register's items as a table, with the state actions that apply to each.
import { IconaAvvia, IconaCestino, IconaRiapri } from "../../componenti/icone";
import { Pulsante } from "../../componenti/Pulsante";
import { formatoData, MANCANTE } from "../../servizi/formato";
import { azioniApplicabili, etichetta, luceClasse, type Registro, type VoceRegistro } from "./registri";

export type AzioneStato = "avvia" | "chiudi" | "verifica" | "riapri";

const LUCE_STATO: Record<string, string> = { open: "giallo", in_progress: "nd", closed: "verde" };

/** The state badge: open yellow, in progress neutral, closed green, anything else green "Verified". */
function DistintivoStato({ stato }: { stato: string }) {
  const noto = Object.hasOwn(LUCE_STATO, stato);
  return (
    <span className={`distintivo luce-${noto ? LUCE_STATO[stato] : "verde"}`}>{noto ? etichetta(stato) : "Verified"}</span>
  );
}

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
  if (voci.length === 0) return <p className="segnaposto">{registro.nessunaVoce}</p>;
  return (
    <table className="semplice" aria-label={registro.tipo === "punch-list" ? "Punch items" : "Open points"}>
      <thead>
        <tr>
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
        {voci.map((v) => {
          const azioni = azioniApplicabili(v.state, puoVerificare);
          const luce = luceClasse(v.classe);
          return (
            <tr key={v.id}>
              <td className={luce === "spento" ? "luce-nd" : `luce-${luce}`}>{etichetta(v.classe)}</td>
              <td>{v.taskUid === null ? MANCANTE : `${v.taskUid} — ${v.taskNome ?? ""}`}</td>
              <td className="testo-a-capo">{v.description}</td>
              {registro.conCategoria && <td>{v.category ?? MANCANTE}</td>}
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
        })}
      </tbody>
    </table>
  );
}
