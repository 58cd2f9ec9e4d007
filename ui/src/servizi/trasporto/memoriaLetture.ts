// The answers of the lists screens load, kept after the screen has gone
// with the data version they were read at: a screen shown again while the
// data are unchanged shows them at once instead of asking again (the
// monitoring dataset alone is megabytes). Besides the version, an answer
// counts as unchanged only while no other command has been called since it
// was asked for, since a command run outside the lists may change the data
// without raising the version. Only the latest answers are kept.
const MASSIMO_VOCI = 12;

interface Voce {
  dati: unknown;
  versione: number;
  chiamate: number;
}

const voci = new Map<string, Voce>();
/** The commands called so far other than the lists' reads. */
let chiamate = 0;

/** A command other than a list's read is being called: every answer kept so far may be stale. */
export function segnaChiamata(): void {
  chiamate++;
}

/** Where a read starts: what `ricordaLettura` needs to tell whether its answer is still good. */
export function inizioLettura(versione: number): { versione: number; chiamate: number } {
  return { versione, chiamate };
}

export const chiaveLettura = (nome: string, percorso: string, argomentiJson = "{}") => JSON.stringify([percorso, nome, argomentiJson]);

/** Keeps the answer of a read started at `inizio`. */
export function ricordaLettura(chiave: string, dati: unknown, inizio: { versione: number; chiamate: number }): void {
  voci.delete(chiave);
  voci.set(chiave, { dati, ...inizio });
  while (voci.size > MASSIMO_VOCI) voci.delete(voci.keys().next().value!);
}

/** The kept answer for this read if the data cannot have changed since it was read at `versione`; undefined otherwise. */
export function letturaValida(chiave: string, versione: number): unknown {
  const voce = voci.get(chiave);
  if (!voce) return undefined;
  if (voce.versione !== versione || voce.chiamate !== chiamate) {
    voci.delete(chiave);
    return undefined;
  }
  voci.delete(chiave);
  voci.set(chiave, voce);
  return voce.dati;
}

/** Forgets every answer (a test's clean start). */
export function dimenticaLetture(): void {
  voci.clear();
}
