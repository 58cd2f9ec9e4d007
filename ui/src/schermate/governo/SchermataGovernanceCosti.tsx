// Cost governance: the WBS budget with the two reserves, the ledger of
// reserve usages and the form that records one. Time-buffer usages are
// days, and the ledger says so.
import { PannelloVuoto, SchedaCifra, Sezione } from "../../componenti/pezzi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { formatoData, formatoEuro, MANCANTE } from "../../servizi/formati/formato";
import type { DatiGovernance } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { ModuloConsumo } from "./ModuloConsumo";
import { etichettaRiserva, importoConsumo } from "./riserve";
import "./governo.css";

export function SchermataGovernanceCosti() {
  const percorso = statoProgetto((s) => s.percorso);
  if (percorso === null) return <PannelloVuoto>Open or create a project for cost governance.</PannelloVuoto>;
  return <GovernanceCosti percorso={percorso} />;
}

function GovernanceCosti({ percorso }: { percorso: string }) {
  const governance = useDatiComando("governance", percorso);
  if (governance.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  const g = governance.dati;
  return (
    <div className="schermata schermata-governance-costi">
      <BudgetERiserve g={g} />
      <Sezione titolo="Reserve consumption">
        <Consumi consumi={g.consumi} />
        <ModuloConsumo percorso={percorso} onRegistrato={governance.ricarica} />
      </Sezione>
    </div>
  );
}

function BudgetERiserve({ g }: { g: DatiGovernance }) {
  const contingency = (g.budgetTotale * g.contingencyPct) / 100;
  const riservaGestione = (g.budgetTotale * g.riservaGestionePct) / 100;
  return (
    <Sezione titolo="Budget and reserves">
      <div className="schede-cifre">
        <SchedaCifra etichetta="WBS budget" valore={formatoEuro(g.budgetTotale)} nota={`${g.wbsConBudget} nodes with budget`} />
        <SchedaCifra etichetta="Contingency" valore={formatoEuro(contingency)} nota={`${g.contingencyPct}% of budget`} />
        <SchedaCifra
          etichetta="Allocated contingency"
          valore={formatoEuro(g.contingencyStanziata)}
          nota={`used ${formatoEuro(g.contingencyUsata)}`}
        />
        <SchedaCifra
          etichetta="Management reserve"
          valore={formatoEuro(riservaGestione)}
          nota={`${g.riservaGestionePct}% — used ${formatoEuro(g.riservaGestioneUsata)}`}
        />
      </div>
      {g.wbsConBudget === 0 && (
        <p className="linea-avviso">No budget assigned to the WBS: assign it in the WBS screen to get the BAC.</p>
      )}
    </Sezione>
  );
}

function Consumi({ consumi }: { consumi: DatiGovernance["consumi"] }) {
  if (consumi.length === 0) return <p className="segnaposto">No consumption recorded.</p>;
  return (
    <table className="semplice" aria-label="Reserve consumption">
      <thead>
        <tr>
          <th>Date</th>
          <th>Reserve</th>
          <th>Amount</th>
          <th>Note</th>
        </tr>
      </thead>
      <tbody>
        {consumi.map((c) => (
          <tr key={c.id}>
            <td>{formatoData(c.data)}</td>
            <td>{etichettaRiserva(c.tipo)}</td>
            <td className="numero">{importoConsumo(c.tipo, c.importo)}</td>
            <td>{c.nota ?? MANCANTE}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
