// What Submit for approval sends for a row edit. Every field typed is sent
// or the submission is refused naming the field: a text that is not a
// number or a date is never read as 0 or as nothing. An emptied field keeps
// its meaning: New % 0, dates and hours none, AC the computed one or none.
import { DATA_NON_RICONOSCIUTA } from "../../componenti/CampoData";
import type { Protocollo } from "../../servizi/trasporto/protocollo";
import { leggiDataDigitata } from "../../servizi/formati/date";
import { leggiCampoNumerico, type RegolaCampo } from "../../servizi/formati/campiNumerici";
import type { ModificaRiga } from "./modificheRighe";

export type ArgomentiRegistrazione = Omit<Protocollo["registra_avanzamento"], "percorso">;

export type EsitoInvio = { ok: true; argomenti: ArgomentiRegistrazione } | { ok: false; errore: string };

class CampoRifiutato extends Error {}

function numero<V extends number | null>(testo: string, regola: RegolaCampo<V>): number | V {
  const letto = leggiCampoNumerico(testo, regola);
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
      pct: numero(m.pct, { etichetta: "New %", seVuoto: 0 }),
      inizio: data(m.inizio, "Actual start"),
      fine: data(m.fine, "Actual finish"),
      ore: numero(m.ore, { etichetta: "Actual hours", seVuoto: null, minimo: 0, passo: "0.5" }),
      ac: numero(m.ac, { etichetta: "Cumulative AC (€)", seVuoto: acCalcolato, minimo: 0, passo: "0.01" }),
      nota: m.nota === "" ? null : m.nota,
    };
    return { ok: true, argomenti };
  } catch (errore) {
    if (errore instanceof CampoRifiutato) return { ok: false, errore: errore.message };
    throw errore;
  }
}
