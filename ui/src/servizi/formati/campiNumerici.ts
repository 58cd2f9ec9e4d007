// Number fields of a form, read as typed: a text that is a number is sent,
// an emptied field takes the meaning the form gives it, and anything else
// stops the action with a message naming the field. Nothing typed is ever
// read as 0 behind the user's back.
import { leggiNumero, multiploDecimale } from "./numeri";

export interface RegolaCampo<V extends number | null = number | null> {
  /** The field's label, as the form shows it. */
  etichetta: string;
  /** What an empty field means: a number, or null when nothing is sent. */
  seVuoto: V;
  /** The least value accepted. */
  minimo?: number;
  /** The step, as decimal text ("0.01", "0.5"): the typed digits must be a multiple of it. */
  passo?: string;
}

export type EsitoCampo<V extends number | null = number | null> = { ok: true; valore: number | V } | { ok: false; errore: string };

export function leggiCampoNumerico<V extends number | null>(testo: string, regola: RegolaCampo<V>): EsitoCampo<V> {
  if (testo.trim() === "") return { ok: true, valore: regola.seVuoto };
  const letto = leggiNumero(testo);
  if (!letto.ok) return { ok: false, errore: `${regola.etichetta}: ${letto.errore}` };
  if (regola.minimo !== undefined && letto.valore < regola.minimo)
    return { ok: false, errore: `${regola.etichetta}: use ${regola.minimo} or more.` };
  if (regola.passo !== undefined && !multiploDecimale(testo, regola.passo))
    return { ok: false, errore: `${regola.etichetta}: use steps of ${regola.passo}.` };
  return { ok: true, valore: letto.valore };
}

type Campi = Record<string, { testo: string; regola: RegolaCampo }>;
type Valori<C extends Campi> = { [K in keyof C]: number | C[K]["regola"]["seVuoto"] };

/**
 * Reads every field of a form, in order: the values by key, or the first
 * refusal's message.
 */
export function leggiCampiNumerici<C extends Campi>(campi: C): { ok: true; valori: Valori<C> } | { ok: false; errore: string } {
  const valori: Record<string, number | null> = {};
  for (const [chiave, { testo, regola }] of Object.entries(campi)) {
    const esito = leggiCampoNumerico(testo, regola);
    if (!esito.ok) return esito;
    valori[chiave] = esito.valore;
  }
  return { ok: true, valori: valori as Valori<C> };
}
