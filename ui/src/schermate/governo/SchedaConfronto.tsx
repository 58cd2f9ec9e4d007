// The Comparison tab: two baselines, archived ones included, compared by
// WBS node. The rows of the previous pair stay until the new answer comes.
import { useMemo, useState } from "react";
import { CampoEtichettato } from "../../componenti/pezzi";
import { TabellaDati } from "../../componenti/tabella/TabellaDati";
import type { ColonnaDati } from "../../componenti/tabella/tipi";
import { useDatiComandoConArgomenti } from "../../servizi/trasporto/datiComando";
import { formatoEuroIntero, formatoPercentuale } from "../../servizi/formati/formato";
import type { RigaConfrontoBaseline, VoceBaseline } from "../../servizi/trasporto/risultati";
import { formatoGiorni, luceDeltaPct } from "./etichette";

type RigaConfronto = RigaConfrontoBaseline & { id: string };

const denaro = (id: "costoA" | "costoB" | "deltaCosto", header: string): ColonnaDati<RigaConfronto> => ({
  id,
  header,
  align: "right",
  cell: (r) => formatoEuroIntero(r[id]),
});
const differenzaGiorni = (id: "deltaDurata" | "deltaInizio" | "deltaFine", header: string): ColonnaDati<RigaConfronto> => ({
  id,
  header,
  align: "right",
  cell: (r) => formatoGiorni(r[id]),
});

const COLONNE: ColonnaDati<RigaConfronto>[] = [
  { id: "codice", header: "WBS", size: 80 },
  { id: "nome", header: "Name", size: 200 },
  denaro("costoA", "Cost A"),
  denaro("costoB", "Cost B"),
  denaro("deltaCosto", "Δ cost"),
  {
    id: "deltaCostoPct",
    header: "Δ %",
    align: "right",
    cell: (r) => {
      const luce = luceDeltaPct(r.deltaCostoPct);
      const testo = formatoPercentuale(r.deltaCostoPct, 2);
      return luce ? <span className={`luce-${luce}`}>{testo}</span> : testo;
    },
  },
  differenzaGiorni("deltaDurata", "Δ duration (d)"),
  differenzaGiorni("deltaInizio", "Δ start (d)"),
  differenzaGiorni("deltaFine", "Δ finish (d)"),
];

const NESSUN_CONFRONTO =
  "No comparable data: this pair of baselines has no task-level baseline data (budget-only baselines compare at zero).";

function SceltaBaseline({ id, etichetta, baseline, valore, onScegli }: {
  id: string;
  etichetta: string;
  baseline: VoceBaseline[];
  valore: number | null;
  onScegli(id: number | null): void;
}) {
  return (
    <CampoEtichettato etichetta={etichetta} htmlFor={id}>
      <select id={id} value={valore ?? ""} onChange={(e) => onScegli(e.target.value === "" ? null : Number(e.target.value))}>
        <option value="">— choose —</option>
        {baseline.map((b) => (
          <option key={b.id} value={b.id}>
            {b.nome}
          </option>
        ))}
      </select>
    </CampoEtichettato>
  );
}

export function SchedaConfronto({ percorso, baseline }: { percorso: string; baseline: VoceBaseline[] }) {
  const [a, setA] = useState<number | null>(null);
  const [b, setB] = useState<number | null>(null);
  const scelte = a !== null && b !== null;
  const confronto = useDatiComandoConArgomenti("confronta_baseline", percorso, scelte ? { baselineA: a, baselineB: b } : null);
  // After a failed load the grid is empty rather than showing another pair's rows.
  const righe = useMemo(
    () => (confronto.fallito ? [] : (confronto.dati ?? [])).map((r): RigaConfronto => ({ ...r, id: r.codice })),
    [confronto.dati, confronto.fallito],
  );

  return (
    <>
      <div className="scelte-confronto">
        <SceltaBaseline id="confronto-a" etichetta="Baseline A" baseline={baseline} valore={a} onScegli={setA} />
        <SceltaBaseline id="confronto-b" etichetta="Baseline B" baseline={baseline} valore={b} onScegli={setB} />
      </div>
      {scelte ? (
        <div className="griglia-confronto-baseline">
          <TabellaDati tableId="confronto-baseline" columns={COLONNE} data={righe} pinnedColumnIds={["codice"]} emptyMessage={NESSUN_CONFRONTO} />
        </div>
      ) : (
        <p className="segnaposto">Choose two baselines to compare them by WBS.</p>
      )}
    </>
  );
}
