// The status report's dataset, which the Report and Master report screens
// both show.
import { useEffect, useMemo, useState } from "react";
import { MANCANTE } from "../../servizi/formati/formato";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { versioneApp } from "../../servizi/trasporto/applicazione";
import { costruisciDatiReport, type DatiReport, type ListeReport } from "./datiReport";

/**
 * The report's dataset for the open project and the context: nothing until
 * every list has arrived, then rebuilt (asking the application version each
 * time) whenever a list is reloaded or the context changes.
 */
export function useDatiReport(): DatiReport | null {
  const c = statoProgetto();
  const monitoraggio = useDatiComando("dati_monitoraggio", c.percorso);
  const riserve = useDatiComando("riserve_dati", c.percorso);
  const filoni = useDatiComando("elenco_filoni", c.percorso);
  const problemi = useDatiComando("elenco_problemi", c.percorso);
  const snapshot = useDatiComando("snapshot_elenco", c.percorso);
  const storico = useDatiComando("storico_avanzamento_progetto", c.percorso);
  const perimetri = useDatiComando("perimetri_elenco", c.percorso);
  const [dati, setDati] = useState<DatiReport | null>(null);

  const liste: ListeReport | null = useMemo(
    () =>
      monitoraggio.dati && filoni.dati && problemi.dati && snapshot.dati && storico.dati && perimetri.dati && riserve.dati !== null
        ? {
            monitoraggio: monitoraggio.dati,
            riserve: riserve.dati,
            filoni: filoni.dati,
            problemi: problemi.dati,
            snapshot: snapshot.dati,
            storico: storico.dati,
            perimetri: perimetri.dati,
          }
        : null,
    [monitoraggio.dati, riserve.dati, filoni.dati, problemi.dati, snapshot.dati, storico.dati, perimetri.dati],
  );
  const { projectName, snapshotId, statusDate, statusDateState, scopeId, perimetro, baseline } = c;

  useEffect(() => {
    if (liste === null) return;
    let valido = true;
    void versioneApp()
      .catch(() => MANCANTE)
      .then((versione) => {
        if (!valido) return;
        const contesto = { nomeProgetto: projectName, snapshotId, statusDate, statusDateState, scopeId, perimetro, baseline };
        setDati(costruisciDatiReport(liste, contesto, versione));
      });
    return () => {
      valido = false;
    };
  }, [liste, projectName, snapshotId, statusDate, statusDateState, scopeId, perimetro, baseline]);

  return dati;
}
