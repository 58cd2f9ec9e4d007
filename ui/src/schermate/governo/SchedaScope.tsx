// The Scope tab: which WBS nodes a baseline includes, each with a note.
// Only a plan coordinator toggles inclusion or edits notes; every finished
// note edit is sent, even when the text did not change.
import { useCallback, useMemo, useState } from "react";
import { CampoEtichettato } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { TabellaDati } from "../../componenti/tabella/TabellaDati";
import type { ColonnaDati } from "../../componenti/tabella/tipi";
import { eseguiAzione } from "../../servizi/trasporto/comandi";
import { useDatiComandoConArgomenti } from "../../servizi/trasporto/datiComando";
import { MANCANTE } from "../../servizi/formati/formato";
import type { VoceBaseline, VoceScopeBaseline } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { impostaBaselineScope } from "./chiamate";

type RigaScope = VoceScopeBaseline & { id: number };

function colonne(puoGestire: boolean, onInclusione: (r: RigaScope) => void): ColonnaDati<RigaScope>[] {
  return [
    { id: "codice", header: "WBS", size: 90 },
    { id: "nome", header: "Name", size: 220 },
    {
      id: "incluso",
      header: "Included",
      valore: (r) => (r.incluso ? "Included" : "Excluded"),
      cell: (r) => (
        <Pulsante variante={r.incluso ? "outline" : "ghost"} dimensione="sm" disabled={!puoGestire} onClick={() => onInclusione(r)}>
          {r.incluso ? "Included" : "Excluded"}
        </Pulsante>
      ),
    },
    puoGestire
      ? { id: "nota", header: "Note", size: 260, editable: true, valore: (r) => r.nota ?? "" }
      : { id: "nota", header: "Note", size: 260, valore: (r) => r.nota ?? MANCANTE },
  ];
}

export function SchedaScope({ percorso, baseline, puoGestire }: { percorso: string; baseline: VoceBaseline[]; puoGestire: boolean }) {
  const attoreId = statoProgetto((s) => s.attoreId);
  const [scelta, setScelta] = useState<number | null>(null);
  const baselineId = baseline.some((b) => b.id === scelta) ? scelta : (baseline[0]?.id ?? null);
  const scope = useDatiComandoConArgomenti("baseline_scope_elenco", percorso, baselineId === null ? null : { baselineId });
  const righe = useMemo(
    () => (baselineId === null ? [] : (scope.dati ?? []).map((r): RigaScope => ({ ...r, id: r.wbsId }))),
    [scope.dati, baselineId],
  );
  const { ricarica } = scope;

  const imposta = useCallback(
    async (r: RigaScope, incluso: boolean, nota: string | null) => {
      if (baselineId === null) return;
      const argomenti = { attoreId, baselineId, wbsId: r.wbsId, incluso, nota };
      if (await eseguiAzione("Scope not updated", () => impostaBaselineScope(percorso, argomenti))) ricarica();
    },
    [attoreId, baselineId, percorso, ricarica],
  );

  const onCellEdit = useCallback(
    (rowId: number, colonna: string, testo: string) => {
      const riga = righe.find((r) => r.id === rowId);
      if (!puoGestire || colonna !== "nota" || !riga) return;
      void imposta(riga, riga.incluso, testo);
    },
    [righe, puoGestire, imposta],
  );

  return (
    <>
      <div className="scelte-confronto">
        <CampoEtichettato etichetta="Baseline" htmlFor="scope-baseline">
          <select id="scope-baseline" value={baselineId ?? ""} onChange={(e) => setScelta(Number(e.target.value))}>
            {baseline.length === 0 && <option value="">No baseline yet</option>}
            {baseline.map((b) => (
              <option key={b.id} value={b.id}>
                {b.nome}
              </option>
            ))}
          </select>
        </CampoEtichettato>
      </div>
      <div className="griglia-baseline-scope">
        <TabellaDati
          tableId="baseline-scope"
          columns={colonne(puoGestire, (r) => void imposta(r, !r.incluso, r.nota))}
          data={righe}
          pinnedColumnIds={["codice"]}
          onCellEdit={onCellEdit}
          emptyMessage="No WBS node yet."
        />
      </div>
    </>
  );
}
