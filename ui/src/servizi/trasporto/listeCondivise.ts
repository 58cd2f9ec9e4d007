// Lists that several parts of a screen show at once (the plan's tasks, its
// resources): loaded once per command, project and data version, however
// many parts ask, and held here only while one of them is shown (the
// latest answers are also kept for a screen shown again, memoriaLetture).
// A part that changes a list asks for it again and every part gets the new
// answer.
import { useCallback, useEffect } from "react";
import { create } from "zustand";
import { mostraErrore } from "../stato/avvisi";
import type { ComandoSoloPercorso } from "./comandi";
import type { DatiCaricati } from "./datiComando";
import { chiaveLettura, inizioLettura, letturaValida, ricordaLettura } from "./memoriaLetture";
import type { Risultato } from "./risultati";
import { invoke } from "./trasporto";
import { versioneDati } from "../stato/versioneDati";

interface Voce {
  dati: unknown;
  /** The data version of the answer held or awaited; null when none is. */
  versione: number | null;
  /** The data version the answer held was loaded for; null before the first. */
  versioneDati: number | null;
  /** The number of the latest load: only its answer is kept. */
  carico: number;
  /** How many mounted parts show the list. */
  utenti: number;
}

let ultimoCarico = 0;

export const listeCondivise = create<{ voci: Record<string, Voce> }>()(() => ({ voci: {} }));

const chiaveDi = (nome: ComandoSoloPercorso, percorso: string) => JSON.stringify([percorso, nome]);

function aggiornaVoce(chiave: string, modifica: (voce: Voce) => Partial<Voce> | null): void {
  listeCondivise.setState((s) => {
    const voce = s.voci[chiave];
    const cambi = voce && modifica(voce);
    return cambi ? { voci: { ...s.voci, [chiave]: { ...voce, ...cambi } } } : s;
  });
}

function entra(chiave: string): void {
  listeCondivise.setState((s) => {
    const voce = s.voci[chiave] ?? { dati: null, versione: null, versioneDati: null, carico: 0, utenti: 0 };
    return { voci: { ...s.voci, [chiave]: { ...voce, utenti: voce.utenti + 1 } } };
  });
}

/**
 * A part showing the list has gone. When it was the last, the answer is let
 * go, unless a part comes back within the same update (a remount).
 */
function esci(chiave: string): void {
  aggiornaVoce(chiave, (voce) => ({ utenti: voce.utenti - 1 }));
  queueMicrotask(() =>
    listeCondivise.setState((s) => {
      if (s.voci[chiave]?.utenti !== 0) return s;
      const { [chiave]: _, ...voci } = s.voci;
      return { voci };
    }),
  );
}

/** Loads the list unless its answer for this data version is held or on its way; `ancora` loads it regardless. */
function carica(nome: ComandoSoloPercorso, percorso: string, versione: number, ancora: boolean): void {
  const chiave = chiaveDi(nome, percorso);
  const voce = listeCondivise.getState().voci[chiave];
  if (!voce || (!ancora && voce.versione === versione)) return;
  const carico = ++ultimoCarico;
  const lettura = chiaveLettura(nome, percorso);
  const tenuta = ancora ? undefined : letturaValida(lettura, versione);
  if (tenuta !== undefined) {
    aggiornaVoce(chiave, () => ({ dati: tenuta, versione, versioneDati: versione, carico }));
    return;
  }
  aggiornaVoce(chiave, () => ({ versione, carico }));
  const attuale = () => listeCondivise.getState().voci[chiave]?.carico === carico;
  const inizio = inizioLettura(versione);
  invoke(nome, { percorso }).then(
    (dati) => {
      ricordaLettura(lettura, dati, inizio);
      if (attuale()) aggiornaVoce(chiave, () => ({ dati, versioneDati: versione }));
    },
    (errore) => {
      if (!attuale()) return;
      // The previous answer stays on screen; the next part shown tries again.
      aggiornaVoce(chiave, () => ({ versione: null }));
      mostraErrore(`Loading failed (${nome})`, errore);
    },
  );
}

/** How long a list loaded ahead of its screen is kept for it, should the screen not come. */
const ATTESA_SCHERMATA_MS = 30_000;
/** The lists loaded ahead whose screen has not mounted yet, each with the timer that lets it go. */
const prenotate = new Map<string, ReturnType<typeof setTimeout>>();

/** The screen a list was loaded ahead for has mounted a part showing it (or never came): the hold is let go. */
function rilascia(chiave: string): void {
  const timer = prenotate.get(chiave);
  if (timer === undefined) return;
  clearTimeout(timer);
  prenotate.delete(chiave);
  esci(chiave);
}

/**
 * Starts loading the list as soon as a screen showing it is asked for, so
 * that the request runs while the screen's code and first render do. The
 * answer is held for the screen's parts, which then load nothing more for
 * this data version.
 */
export function precaricaLista(nome: ComandoSoloPercorso, percorso: string): void {
  const chiave = chiaveDi(nome, percorso);
  // A list some part shows already needs no hold.
  if (!listeCondivise.getState().voci[chiave]?.utenti) {
    entra(chiave);
    prenotate.set(chiave, setTimeout(() => rilascia(chiave), ATTESA_SCHERMATA_MS));
  }
  carica(nome, percorso, versioneDati.getState().versione, false);
}

export interface ListaCondivisa<T> extends DatiCaricati<T> {
  /**
   * The data version the list shown was loaded for; null before the first
   * answer. Once it reaches a version, every change made before that
   * version was raised is in the list.
   */
  versioneCaricata: number | null;
}

/** A project command's list with `percorso` only, shared with every other part that shows it. */
export function useListaCondivisa<N extends ComandoSoloPercorso>(nome: N, percorso: string): ListaCondivisa<Risultato<N>> {
  const chiave = chiaveDi(nome, percorso);
  const versione = versioneDati((s) => s.versione);
  const dati = listeCondivise((s) => s.voci[chiave]?.dati ?? null) as Risultato<N> | null;
  const versioneCaricata = listeCondivise((s) => s.voci[chiave]?.versioneDati ?? null);

  useEffect(() => {
    entra(chiave);
    rilascia(chiave);
    return () => esci(chiave);
  }, [chiave]);
  useEffect(() => carica(nome, percorso, versione, false), [nome, percorso, versione]);

  const ricarica = useCallback(() => carica(nome, percorso, versioneDati.getState().versione, true), [nome, percorso]);
  return { dati, ricarica, versioneCaricata };
}
