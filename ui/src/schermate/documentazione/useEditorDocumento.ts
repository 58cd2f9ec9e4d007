// One open document in the editor: loaded once, saved by itself 1,200 ms
// after the last change, on Save, on Ctrl/Cmd+S and when the editor closes.
// The last-saved snapshot is the data as last loaded or saved: the data
// counts as changed while it differs from it, compared field by field (see
// valoriUguali). Each write raises the data version, so the documents list
// and every other list shown reload.
import { useCallback, useEffect, useRef, useState } from "react";
import { avvisa, mostraErrore } from "../../servizi/stato/avvisi";
import type { DettaglioDocumento } from "../../servizi/trasporto/risultati";
import { versioneDati } from "../../servizi/stato/versioneDati";
import type { DatiDocumentoEditor } from "./tipi";
import { valoriUguali } from "./valoriUguali";
import { documentoDettaglio, documentoDuplica, documentoElimina, documentoSalva } from "./chiamate";

export const ATTESA_AUTOSALVATAGGIO_MS = 1200;

export type StatoSalvataggio = "saved" | "modified" | "saving" | "error";

export const ETICHETTE_SALVATAGGIO: Record<StatoSalvataggio, string> = {
  saved: "Saved",
  modified: "Unsaved changes",
  saving: "Saving…",
  error: "Not saved",
};

export function datiDaDettaglio(d: DettaglioDocumento): DatiDocumentoEditor {
  const { id: _id, createdAt: _c, updatedAt: _u, createdByNome: _n, ...dati } = d;
  return dati;
}

export interface EditorDocumento {
  dati: DatiDocumentoEditor | null;
  stato: StatoSalvataggio;
  /** Applies a change to the data as they are now, not as a render saw them. */
  cambia(modifica: (dati: DatiDocumentoEditor) => DatiDocumentoEditor): void;
  /** A key typed in the body, whose text is read once the typing pauses: shown as unsaved at once. */
  digitato(): void;
  /** True once nothing is left to send. */
  salva(): Promise<boolean>;
  /** Deletes the document; true when it is gone. */
  elimina(): Promise<boolean>;
  /** Saves, then copies; the copy's id, or null. */
  duplica(attoreId: number | null): Promise<number | null>;
}

export function useEditorDocumento(percorso: string, id: number): EditorDocumento {
  const [dati, setDati] = useState<DatiDocumentoEditor | null>(null);
  const [stato, setStato] = useState<StatoSalvataggio>("saved");
  const attuali = useRef<DatiDocumentoEditor | null>(null);
  const istantanea = useRef<DatiDocumentoEditor | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  // Saves run one after the other, each sending what is current when it starts.
  const coda = useRef<Promise<boolean>>(Promise.resolve(true));

  const fermaTimer = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };

  const salvaOra = useCallback(async (): Promise<boolean> => {
    fermaTimer();
    const corrente = attuali.current;
    if (corrente === null) return true;
    // Changes taken back (an undo) leave nothing to send: the data are saved as they are.
    if (valoriUguali(corrente, istantanea.current)) {
      setStato("saved");
      return true;
    }
    setStato("saving");
    try {
      await documentoSalva(percorso, { id, dati: corrente });
    } catch (errore) {
      setStato("error");
      mostraErrore("Document not saved", errore);
      return false;
    }
    istantanea.current = corrente;
    setStato(valoriUguali(attuali.current, corrente) ? "saved" : "modified");
    versioneDati.getState().aggiorna();
    return true;
  }, [percorso, id]);

  const salva = useCallback((): Promise<boolean> => {
    coda.current = coda.current.then(salvaOra, salvaOra);
    return coda.current;
  }, [salvaOra]);

  const avviaTimer = useCallback(() => {
    fermaTimer();
    timer.current = setTimeout(() => void salva(), ATTESA_AUTOSALVATAGGIO_MS);
  }, [salva]);

  useEffect(() => {
    let valido = true;
    documentoDettaglio(percorso, { id }).then(
      (d) => {
        if (!valido) return;
        const caricati = datiDaDettaglio(d);
        attuali.current = caricati;
        istantanea.current = caricati;
        setDati(caricati);
        setStato("saved");
      },
      (errore) => valido && mostraErrore("Document not loaded", errore),
    );
    return () => {
      valido = false;
      // Closing flushes a pending change with one last save.
      if (timer.current !== null || (attuali.current && !valoriUguali(attuali.current, istantanea.current))) void salva();
      fermaTimer();
    };
  }, [percorso, id, salva]);

  const cambia = useCallback(
    (modifica: (dati: DatiDocumentoEditor) => DatiDocumentoEditor) => {
      if (attuali.current === null) return;
      const nuovi = modifica(attuali.current);
      attuali.current = nuovi;
      setDati(nuovi);
      // Changes taken back: nothing left to save, unless a save is on its way.
      if (valoriUguali(nuovi, istantanea.current)) return setStato((s) => (s === "saving" ? s : "saved"));
      setStato("modified");
      avviaTimer();
    },
    [avviaTimer],
  );

  const elimina = useCallback(async (): Promise<boolean> => {
    // Nothing more is sent for a document being deleted; if the delete
    // fails, the last saved data is the snapshot again, so the unsaved
    // edits still go out with the next save.
    fermaTimer();
    const salvata = istantanea.current;
    istantanea.current = attuali.current;
    try {
      await documentoElimina(percorso, { id });
    } catch (errore) {
      istantanea.current = salvata;
      if (!valoriUguali(attuali.current, salvata)) {
        setStato("modified");
        avviaTimer();
      }
      mostraErrore("Document not deleted", errore);
      return false;
    }
    avvisa("Document deleted");
    versioneDati.getState().aggiorna();
    return true;
  }, [percorso, id, avviaTimer]);

  const duplica = useCallback(
    async (attoreId: number | null): Promise<number | null> => {
      if (!(await salva())) return null;
      try {
        const copia = await documentoDuplica(percorso, { attoreId, id });
        avvisa("Document duplicated");
        versioneDati.getState().aggiorna();
        return copia;
      } catch (errore) {
        mostraErrore("Document not duplicated", errore);
        return null;
      }
    },
    [percorso, id, salva],
  );

  const digitato = useCallback(() => setStato((s) => (s === "saved" ? "modified" : s)), []);

  return { dati, stato, cambia, digitato, salva, elimina, duplica };
}
