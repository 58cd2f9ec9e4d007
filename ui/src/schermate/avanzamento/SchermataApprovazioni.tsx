// The approvals screen: the waiting proposals, oldest first, each with
// Approve, a typed reason and Reject. The screen asks no reason itself: the
// back end refuses a rejection without one and says why.
import { memo, useCallback, useRef, useState } from "react";
import { IconaChiudi, IconaConferma } from "../../componenti/icone";
import { PannelloVuoto } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { eseguiAzione } from "../../servizi/trasporto/comandi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { formatoPercentualeIntera, MANCANTE } from "../../servizi/formati/formato";
import type { VoceInAttesa } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { approvaVoce, respingiVoce } from "./chiamate";

const importo = new Intl.NumberFormat("it-IT", { maximumFractionDigits: 2, useGrouping: "always" });

export function SchermataApprovazioni() {
  const percorso = statoProgetto((s) => s.percorso);
  if (!percorso) return <PannelloVuoto>Open or create a project to see approvals.</PannelloVuoto>;
  return <Approvazioni percorso={percorso} />;
}

function Approvazioni({ percorso }: { percorso: string }) {
  const { dati: voci, ricarica } = useDatiComando("approvazioni_elenco", percorso);
  const [motivi, setMotivi] = useState<Record<number, string>>({});
  // The reasons as typed, for Reject without redrawing every row per keystroke.
  const motiviAttuali = useRef(motivi);
  motiviAttuali.current = motivi;

  const approva = useCallback(
    async (v: VoceInAttesa) => {
      const fatto = await eseguiAzione(
        "Approval failed",
        () => approvaVoce(percorso, { voceId: v.id }),
        `Progress update for ${v.uid} approved`,
      );
      if (fatto) ricarica();
    },
    [percorso, ricarica],
  );

  const respingi = useCallback(
    async (v: VoceInAttesa) => {
      const nota = motiviAttuali.current[v.id] ?? "";
      const fatto = await eseguiAzione(
        "Rejection failed",
        () => respingiVoce(percorso, { voceId: v.id, nota }),
        `Proposal for ${v.uid} rejected`,
      );
      if (fatto) ricarica();
    },
    [percorso, ricarica],
  );

  const cambiaMotivo = useCallback((id: number, testo: string) => setMotivi((m) => ({ ...m, [id]: testo })), []);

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
            <RigaApprovazione
              key={v.id}
              voce={v}
              motivo={motivi[v.id] ?? ""}
              onMotivo={cambiaMotivo}
              onApprova={approva}
              onRespingi={respingi}
            />
          ))}
        </tbody>
      </table>
    </div>
  );
}

const RigaApprovazione = memo(function RigaApprovazione({
  voce: v,
  motivo,
  onMotivo,
  onApprova,
  onRespingi,
}: {
  voce: VoceInAttesa;
  motivo: string;
  onMotivo(id: number, testo: string): void;
  onApprova(v: VoceInAttesa): void;
  onRespingi(v: VoceInAttesa): void;
}) {
  return (
    <tr>
      <td>{v.uid}</td>
      <td>{v.nome}</td>
      <td className="destra">{formatoPercentualeIntera(v.pct)}</td>
      <td>{v.inizioEffettivo ?? MANCANTE}</td>
      <td>{v.fineEffettiva ?? MANCANTE}</td>
      <td className="destra">{v.ac === null ? MANCANTE : importo.format(v.ac)}</td>
      <td>{v.inviatoIl}</td>
      <td className="decisione">
        <Pulsante dimensione="sm" onClick={() => onApprova(v)}>
          <IconaConferma dimensione={14} /> Approve
        </Pulsante>
        <input
          type="text"
          placeholder="Reason for rejection"
          aria-label={`Reason for rejection of ${v.uid}`}
          value={motivo}
          onChange={(e) => onMotivo(v.id, e.target.value)}
        />
        <Pulsante variante="outline" dimensione="sm" onClick={() => onRespingi(v)}>
          <IconaChiudi dimensione={14} /> Reject
        </Pulsante>
      </td>
    </tr>
  );
});
