// The days of a master report's period with their data: every day request
// at once, and the days part empty, with the usual loading notice, when any
// of them fails. Switches and the company name never reload them.
import { useEffect, useMemo, useState } from "react";
import { mostraErrore } from "../../servizi/stato/avvisi";
import type { GiornoDailyReport, Risultato } from "../../servizi/risultati";
import { invoke } from "../../servizi/trasporto/trasporto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import type { GiornoMaster } from "./documentoMaster";

/** The period From and To (ISO dates) that is valid: both given, From not after To. */
export const periodoValido = (da: string, a: string) => da !== "" && a !== "" && da <= a;

/** Today's UTC date and the one `giorni` days before it, as ISO dates. */
export function periodoPredefinito(adesso: Date = new Date(), giorni = 7): { da: string; a: string } {
  const iso = (ms: number) => new Date(ms).toISOString().slice(0, 10);
  return { da: iso(adesso.getTime() - giorni * 86_400_000), a: iso(adesso.getTime()) };
}

/** The days whose date lies between From and To, inclusive. */
export function giorniNelPeriodo(giorni: readonly GiornoDailyReport[], da: string, a: string): GiornoDailyReport[] {
  return giorni.filter((g) => g.data >= da && g.data <= a);
}

export function useGiorniPeriodo(percorso: string | null, ids: readonly number[] | null): GiornoMaster[] | null {
  const [giorni, setGiorni] = useState<GiornoMaster[] | null>(null);
  const versione = versioneDati((s) => s.versione);
  const chiave = ids === null ? null : ids.join(",");
  const richiesti = useMemo(() => (chiave === null || chiave === "" ? [] : chiave.split(",").map(Number)), [chiave]);

  useEffect(() => {
    if (percorso === null || chiave === null) return;
    let valida = true;
    // Reads, like the screens' lists: straight through the transport.
    const leggi = (id: number) => invoke("daily_report_dati_giorno", { percorso, id }) as Promise<Risultato<"daily_report_dati_giorno">>;
    Promise.all(richiesti.map(leggi)).then(
      (dati) => {
        if (valida) setGiorni(dati.map(({ giorno, campi }) => ({ giorno, campi })));
      },
      (errore) => {
        if (!valida) return;
        setGiorni([]);
        mostraErrore("Loading failed (daily_report_dati_giorno)", errore);
      },
    );
    return () => {
      valida = false;
    };
  }, [percorso, chiave, richiesti, versione]);

  return giorni;
}
