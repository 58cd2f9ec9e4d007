// The approvals screen: the waiting proposals, oldest first, each with
// Approve, a typed reason and Reject. The screen asks no reason itself: the
// back end refuses a rejection without one and says why.
import { useState } from "react";
import { IconaChiudi, IconaConferma } from "../../componenti/icone";
import { PannelloVuoto } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { chiamaComando, eseguiAzione } from "../../servizi/comandi";
import { useDatiComando } from "../../servizi/datiComando";
import { formatoPercentualeIntera, MANCANTE } from "../../servizi/formato";
import type { VoceInAttesa } from "../../servizi/risultati";
import { statoProgetto } from "../../servizi/statoProgetto";

const importo = new Intl.NumberFormat("it-IT", { maximumFractionDigits: 2, useGrouping: "always" });

export function SchermataApprovazioni() {
  const percorso = statoProgetto((s) => s.percorso);
  if (!percorso) return <PannelloVuoto>Open or create a project to see approvals.</PannelloVuoto>;
  return <Approvazioni percorso={percorso} />;
}

function Approvazioni({ percorso }: { percorso: string }) {
  const { dati: voci, ricarica } = useDatiComando("approvazioni_elenco", percorso);
  const [motivi, setMotivi] = useState<Record<number, string>>({});

  const approva = async (v: VoceInAttesa) => {
    const fatto = await eseguiAzione(
      "Approval failed",
      () => chiamaComando(percorso, "approva_voce", { voceId: v.id }),
      `Progress update for ${v.uid} approved`,
    );
    if (fatto) ricarica();
  };

  const respingi = async (v: VoceInAttesa) => {
    const fatto = await eseguiAzione(
      "Rejection failed",
      () => chiamaComando(percorso, "respingi_voce", { voceId: v.id, nota: motivi[v.id] ?? "" }),
      `Proposal for ${v.uid} rejected`,
    );
    if (fatto) ricarica();
  };

  if (voci === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  if (voci.length === 0) return <PannelloVuoto>No proposal waiting for approval.</PannelloVuoto>;
  return (
    <div className="schermata schermata-approvazioni">
      <table className="semplice" aria-label="Approvals">
        <thead>
          <tr>
            <th>UID</th>
            <th>Task</th>
            <th className="destra">Proposed %</th>
            <th>Actual start</th>
            <th>Actual finish</th>
            <th className="destra">AC (€)</th>
            <th>Submitted on</th>
            <th>Decision</th>
          </tr>
        </thead>
        <tbody>
          {voci.map((v) => (
            <tr key={v.id}>
              <td>{v.uid}</td>
              <td>{v.nome}</td>
              <td className="destra">{formatoPercentualeIntera(v.pct)}</td>
              <td>{v.inizioEffettivo ?? MANCANTE}</td>
              <td>{v.fineEffettiva ?? MANCANTE}</td>
              <td className="destra">{v.ac === null ? MANCANTE : importo.format(v.ac)}</td>
              <td>{v.inviatoIl}</td>
              <td className="decisione">
                <Pulsante dimensione="sm" onClick={() => approva(v)}>
                  <IconaConferma dimensione={14} /> Approve
                </Pulsante>
                <input
                  type="text"
                  placeholder="Reason for rejection"
                  aria-label={`Reason for rejection of ${v.uid}`}
                  value={motivi[v.id] ?? ""}
                  onChange={(e) => setMotivi((m) => ({ ...m, [v.id]: e.target.value }))}
                />
                <Pulsante variante="outline" dimensione="sm" onClick={() => respingi(v)}>
                  <IconaChiudi dimensione={14} /> Reject
                </Pulsante>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
