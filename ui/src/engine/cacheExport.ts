// The values the workbook export stores as its formulas' results, computed
// by the engine from the stored workbook inputs. Only finite numbers go in:
// the back end refuses anything else, and a cell without a value simply
// carries none.
import { computeEvm } from "./misure";
import { withDefaults } from "./parametri";
import { type DatiWorkbook, parametriDelWorkbook, stimaDelWorkbook } from "./workbook";

export type MappaNumeri = Record<string, number>;

export interface CacheExport {
  righe: MappaNumeri[];
  sintesi: MappaNumeri;
  checkpoint: MappaNumeri[];
  buffer: MappaNumeri;
}

function soloFiniti(valori: Record<string, number | null>): MappaNumeri {
  const mappa: MappaNumeri = {};
  for (const [chiave, valore] of Object.entries(valori)) {
    if (valore !== null && Number.isFinite(valore)) mappa[chiave] = valore;
  }
  return mappa;
}

/**
 * The cache of an export. Without activities it is empty, checkpoints and
 * risks included: there is no BAC to measure them against. An engine
 * refusal (a negative or non-finite input) reaches the caller.
 */
export function costruisciCacheExport(dati: DatiWorkbook): CacheExport {
  if (dati.attivita.length === 0) return { righe: [], sintesi: {}, checkpoint: [], buffer: {} };
  const parametri = parametriDelWorkbook(dati.parametri);
  const { overheadPct, evBaseMode } = withDefaults(parametri);
  const stima = stimaDelWorkbook(dati.attivita, parametri);

  const righe = stima.activities.map((a, i) => {
    const effortOre = a.pert * (dati.attivita[i].oreGiorno ?? 0);
    const indiretto = a.directCost * overheadPct;
    return soloFiniti({
      pert: a.pert,
      sigma: a.sigma,
      effortOre,
      costoPersone: effortOre * (dati.attivita[i].costoOrario ?? 0),
      diretto: a.directCost,
      indiretto,
      attivita: a.directCost + indiretto,
      durata: a.pert,
    });
  });
  const totale = righe.reduce((somma, r) => somma + (r.attivita ?? 0), 0);
  for (const r of righe) r.pesoPct = totale > 0 ? (r.attivita ?? 0) / totale : 0;

  const bac = evBaseMode === "bac_con_contingency" ? stima.bacTotal : stima.bacMeasure;
  const checkpoint = dati.checkpoint.map((c) => {
    const pv = (c.pctPlanned ?? 0) * bac;
    const ev = (c.pctActual ?? 0) * bac;
    const m = computeEvm({ bac, pv, ev, ac: c.ac ?? 0 }, parametri);
    return soloFiniti({
      pv,
      ev,
      cv: m.cv,
      sv: m.sv,
      cpi: m.cpi,
      spi: m.spi,
      etc: m.etc,
      eac: m.eac,
      eacOtt: m.eacOptimistic,
      eacLin: m.eacLinear,
      vac: m.vac,
      tcpi: m.tcpi,
    });
  });

  const sintesi = soloFiniti({
    effort: stima.effortDays,
    sigmaProject: stima.sigmaProject,
    diretto: stima.direct,
    indiretto: stima.indirect,
    subtotale: stima.direct + stima.indirect,
    contingency: stima.contingency,
    bac: stima.bacTotal,
    bacMisura: stima.direct + stima.indirect,
    riserva: stima.mgmtReserve,
    budget: stima.budgetApproved,
  });
  const buffer = soloFiniti({
    stanziata: dati.rischi.reduce((somma, r) => somma + (r.contingenza ?? 0), 0),
    usata: dati.rischi.reduce((somma, r) => somma + (r.importoUtilizzato ?? 0), 0),
  });
  return { righe, sintesi, checkpoint, buffer };
}
