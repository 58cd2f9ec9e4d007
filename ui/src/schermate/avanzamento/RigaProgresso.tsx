// One leaf task of the progress screen with its row edit. The row reads its
// own edit from the store, so a keystroke redraws that row alone.
import { memo, useState } from "react";
import type { AssegnazioneTariffa } from "../../engine";
import { CampoData } from "../../componenti/CampoData";
import { CampoNumero } from "../../componenti/CampoNumero";
import { IconaChiudi } from "../../componenti/icone";
import { EditorNota } from "../../componenti/nota/EditorNota";
import { Pulsante } from "../../componenti/Pulsante";
import { leggiDataDigitata } from "../../servizi/formati/date";
import { formatoNumero2, formatoPercentualeIntera, MANCANTE } from "../../servizi/formati/formato";
import type { RigaAvanzamento } from "../../servizi/trasporto/risultati";
import { acCalcolato } from "./acCalcolato";
import { nomeFile, statoInRiga } from "./etichette";
import { cambiaCampo, modificaIniziale, modificheRighe, type ModificaRiga } from "./modificheRighe";

export interface PropsRigaProgresso {
  riga: RigaAvanzamento;
  /** The rates of the task's assignments by UID; null until both lists are in. */
  tariffe: ReadonlyMap<string, AssegnazioneTariffa[]> | null;
  indice: number;
  misura(el: HTMLTableRowElement | null): void;
  onScegliFile(riga: RigaAvanzamento): void;
  onInvia(riga: RigaAvanzamento, modifica: ModificaRiga, ac: number | null): Promise<void>;
  onStorico(riga: RigaAvanzamento): void;
}

/** The grey hint of the AC field, as every amount of the screen is shown: the computed AC, else the current AC, else 0. */
function suggerimentoAc(calcolato: number | null, attuale: number): string {
  return formatoNumero2(calcolato ?? attuale);
}

export const RigaProgresso = memo(function RigaProgresso({
  riga,
  tariffe,
  indice,
  misura,
  onScegliFile,
  onInvia,
  onStorico,
}: PropsRigaProgresso) {
  const modifica = modificheRighe((s) => s.righe[riga.uid]);
  const [inviando, setInviando] = useState(false);
  const campi = modifica ?? modificaIniziale(riga);
  const calcolato = acCalcolato(campi.ore, tariffe, riga.uid);
  const cambia = <K extends keyof ModificaRiga>(campo: K) => (valore: ModificaRiga[K]) => cambiaCampo(riga, campo, valore);
  const uid = riga.uid;

  const invia = async () => {
    if (!modifica) return;
    setInviando(true);
    try {
      await onInvia(riga, modifica, calcolato);
    } finally {
      setInviando(false);
    }
  };

  return (
    <tr ref={misura} data-index={indice} className={modifica ? "riga-modificata" : undefined} aria-rowindex={indice + 2}>
      <td>{uid}</td>
      <td className="cella-nome">{riga.nome}</td>
      <td className="destra">{formatoPercentualeIntera(riga.pct)}</td>
      <td>
        <CampoNumero className="campo-pct" aria-label={`New % for ${uid}`} value={campi.pct} onChange={(e) => cambia("pct")(e.target.value)} />
      </td>
      <td>
        <CampoData
          aria-label={`Actual start for ${uid}`}
          value={leggiDataDigitata(campi.inizio) ?? ""}
          onChange={() => {}}
          testo={campi.inizio}
          onTesto={cambia("inizio")}
        />
      </td>
      <td>
        <CampoData
          aria-label={`Actual finish for ${uid}`}
          value={leggiDataDigitata(campi.fine) ?? ""}
          onChange={() => {}}
          testo={campi.fine}
          onTesto={cambia("fine")}
        />
      </td>
      <td className="destra">
        <CampoNumero className="campo-ore" aria-label={`Actual hours for ${uid}`} value={campi.ore} onChange={(e) => cambia("ore")(e.target.value)} />
      </td>
      <td className="destra">
        <CampoNumero
          className="campo-ac"
          aria-label={`Cumulative AC for ${uid}`}
          value={campi.ac}
          placeholder={suggerimentoAc(calcolato, riga.ac)}
          onChange={(e) => cambia("ac")(e.target.value)}
        />
      </td>
      <td className="cella-nota">
        <EditorNota
          valore={campi.nota}
          onCambia={cambia("nota")}
          titolo={`Note — ${uid} ${riga.nome}`}
          segnaposto="Optional note…"
          etichetta={`Note for ${uid}`}
        />
        {campi.fileAllegato === null ? (
          <Pulsante variante="ghost" dimensione="sm" onClick={() => onScegliFile(riga)}>
            {" Attach file…"}
          </Pulsante>
        ) : (
          <span className="file-scelto">
            {nomeFile(campi.fileAllegato)}
            <Pulsante
              variante="ghost"
              dimensione="icon"
              aria-label="Remove chosen attachment"
              title="Remove chosen attachment"
              onClick={() => cambia("fileAllegato")(null)}
            >
              <IconaChiudi dimensione={12} />
            </Pulsante>
          </span>
        )}
      </td>
      <td>
        {riga.statoUltimaVoce === null ? MANCANTE : statoInRiga(riga.statoUltimaVoce)}
        {riga.statoUltimaVoce === "respinto" && riga.notaUltimaVoce ? (
          <div className="motivo-rifiuto">Reason: {riga.notaUltimaVoce}</div>
        ) : null}
      </td>
      <td className="azioni-riga">
        <Pulsante dimensione="sm" disabled={!modifica || inviando} onClick={invia}>
          Submit for approval
        </Pulsante>
        <Pulsante variante="outline" dimensione="sm" onClick={() => onStorico(riga)}>
          History
        </Pulsante>
      </td>
    </tr>
  );
});
