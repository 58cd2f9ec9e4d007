// The import wizard's state and actions. The state lives as long as the
// wizard is open: closing it unmounts the wizard, and the next opening
// starts again from the first step with the initial choices.
import { useRef, useState } from "react";
import { nelShell } from "../servizi/trasporto/ambiente";
import { avvisa, mostraErrore, testoErrore } from "../servizi/stato/avvisi";
import { dialogoApri, dialogoSalva } from "../servizi/trasporto/dialoghi";
import { NON_ANCORA_DISPONIBILE, nomeDaPercorso } from "../servizi/stato/progetto";
import type { AnteprimaPiano, EsitoIspezionePiano } from "../servizi/trasporto/risultati";
import { apriInfoProgetto } from "../servizi/stato/statoProgetto";
import {
  descrizioneImportazione,
  FILTRO_PIANI,
  FILTRO_PROGETTO_EVM,
  nomeFileProgetto,
  opzioniCommit,
  type SceltePiano,
} from "./regole";
import { commitPlanImport, inspectPlanFile, previewPlanImport } from "./chiamate";

export const TITOLO_IMPORT = "Import plan from MS Project export";

export type Passo = "file" | "preview" | "baseline" | "status" | "confirm";

export const PASSI: readonly { id: Passo; label: string }[] = [
  { id: "file", label: "File & format" },
  { id: "preview", label: "Preview" },
  { id: "baseline", label: "Baseline & BAC" },
  { id: "status", label: "Status date" },
  { id: "confirm", label: "Confirm" },
];

export interface StatoProcedura extends SceltePiano {
  step: Passo;
  /** The plan file whose inspection is held. */
  origine: string | null;
  inspection: EsitoIspezionePiano | null;
  preview: AnteprimaPiano | null;
  errore: string | null;
  caricando: boolean;
}

const INIZIALE: StatoProcedura = {
  step: "file",
  origine: null,
  inspection: null,
  preview: null,
  errore: null,
  caricando: false,
  baselineKind: "startup",
  lockBaseline: false,
  applyOverhead: false,
  overheadPct: "0",
  applyContingency: false,
  contingencyPct: "0",
  statusDate: "",
};

const indice = (passo: Passo) => PASSI.findIndex((p) => p.id === passo);

/** Whether "Next" may leave the step: not while a call runs, nor without what the step shows. */
export function avantiPossibile(s: StatoProcedura): boolean {
  if (s.caricando || opzioniCommit(s) === null) return false;
  if (s.step === "file") return s.inspection !== null;
  // A plan the commit would refuse goes no further than its preview.
  if (s.step === "preview") return s.preview !== null && s.preview.refusal === null;
  return s.step !== "confirm";
}

export function useProceduraImport(chiudi: () => void) {
  const [stato, setStato] = useState<StatoProcedura>(INIZIALE);
  // The file last chosen: answers about any other file come too late and
  // are dropped, so the wizard never shows one file's figures for another.
  const fileAtteso = useRef<string | null>(null);
  const aggiorna = (parte: Partial<StatoProcedura>) => setStato((s) => ({ ...s, ...parte }));

  async function scegliFile(): Promise<void> {
    if (!nelShell()) {
      avvisa(`${TITOLO_IMPORT}…`, NON_ANCORA_DISPONIBILE);
      return;
    }
    let scelto: string | null;
    try {
      scelto = await dialogoApri({ titolo: TITOLO_IMPORT, filtri: [FILTRO_PIANI] });
    } catch (errore) {
      aggiorna({ errore: testoErrore(errore) });
      return;
    }
    if (!scelto) return;
    fileAtteso.current = scelto;
    const attuale = () => fileAtteso.current === scelto;
    aggiorna({ errore: null, caricando: true, origine: null, inspection: null, preview: null });
    let inspection: EsitoIspezionePiano;
    try {
      inspection = await inspectPlanFile({ percorso: scelto });
    } catch (errore) {
      if (attuale()) aggiorna({ errore: testoErrore(errore), caricando: false });
      return;
    }
    if (!attuale()) return;
    aggiorna({ origine: scelto, inspection, caricando: false, step: "preview" });
    try {
      const preview = await previewPlanImport({ percorso: scelto });
      if (attuale()) aggiorna({ preview });
    } catch (errore) {
      if (attuale()) aggiorna({ errore: testoErrore(errore) });
    }
  }

  async function importa(): Promise<void> {
    const origine = stato.origine;
    const opzioni = opzioniCommit(stato);
    if (origine === null || opzioni === null) return;
    aggiorna({ caricando: true, errore: null });
    const fallita = (errore: unknown) => {
      mostraErrore("Import failed", errore);
      aggiorna({ caricando: false });
    };
    let destinazione: string | null;
    try {
      destinazione = await dialogoSalva({
        titolo: "Save the new project",
        percorsoPredefinito: nomeFileProgetto(origine),
        filtri: [FILTRO_PROGETTO_EVM],
      });
    } catch (errore) {
      fallita(errore);
      return;
    }
    if (!destinazione) {
      aggiorna({ caricando: false });
      return;
    }
    try {
      const esito = await commitPlanImport({
        origine,
        destinazione,
        nome: nomeDaPercorso(destinazione),
        opzioni,
      });
      chiudi();
      apriInfoProgetto(esito.progetto);
      avvisa("Plan imported", descrizioneImportazione(esito.avvisi, esito.progetto.nome));
    } catch (errore) {
      fallita(errore);
    }
  }

  return {
    stato,
    scegli: (parte: Partial<SceltePiano>) => aggiorna(parte),
    scegliFile,
    importa,
    indietro: () => aggiorna({ step: PASSI[Math.max(0, indice(stato.step) - 1)].id }),
    avanti: () => {
      if (avantiPossibile(stato)) aggiorna({ step: PASSI[indice(stato.step) + 1].id });
    },
  };
}
