// What Submit for approval sends for a row edit. Every field typed is sent
// or the submission is refused naming the field: a text that is not a
// number or a date is never read as 0 or as nothing. An emptied field keeps
// its meaning: New % 0, dates and hours none, AC the computed one or none.
import { DATA_NON_RICONOSCIUTA } from "../../componenti/CampoData";
import type { Protocollo } from "../../servizi/protocollo";
import { leggiDataDigitata } from "../../servizi/date";
import { leggiCampoNumerico } from "../../servizi/campiNumerici";
import type { ModificaRiga } from "./modificheRighe";

export type ArgomentiRegistrazione = Omit<Protocollo["registra_avanzamento"], "percorso">;

export type EsitoInvio = { ok: true; argomenti: ArgomentiRegistrazione } | { ok: false; errore: string };

class CampoRifiutato extends Error {}

function numero(testo: string, campo: string, passo?: string): number | null {
  const letto = leggiCampoNumerico(testo, { etichetta: campo, seVuoto: null, passo });
  if (!letto.ok) throw new CampoRifiutato(letto.errore);
  return letto.valore;
}

function data(testo: string, campo: string): string | null {
  if (testo.trim() === "") return null;
  const letta = leggiDataDigitata(testo);
  if (letta === null) throw new CampoRifiutato(`${campo}: ${DATA_NON_RICONOSCIUTA}`);
  return letta;
}

/** The arguments of `registra_avanzamento` for a row edit, or why it cannot be sent. */
export function argomentiInvio(uid: string, m: ModificaRiga, acCalcolato: number | null): EsitoInvio {
  try {
    const argomenti: ArgomentiRegistrazione = {
      uid,
      pct: numero(m.pct, "New %") ?? 0,
      inizio: data(m.inizio, "Actual start"),
      fine: data(m.fine, "Actual finish"),
      ore: numero(m.ore, "Actual hours", "0.5"),
      ac: m.ac.trim() === "" ? acCalcolato : numero(m.ac, "Cumulative AC (€)", "0.01"),
      nota: m.nota === "" ? null : m.nota,
    };
    return { ok: true, argomenti };
  } catch (errore) {
    if (errore instanceof CampoRifiutato) return { ok: false, errore: errore.message };
    throw errore;
  }
}
