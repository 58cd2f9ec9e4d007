// Buffer and reserves: the reserve parameters, the risks with their
// contingency, the management reserve with its approvals and the time
// buffer with its health index. The checks are the engine's; the screen
// only feeds them the stored rows and the project's completed percentage.
import { useMemo } from "react";
import { IndiceConLuce } from "../../componenti/IndiceConLuce";
import { PannelloVuoto, SchedaCifra, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import {
  bufferTempoResiduo,
  bufferTempoUsato,
  pctCompletato,
  saluteBuffer,
  statoContingency,
  statoRiservaGestione,
  type DatiRiserve,
} from "../../engine";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiAzione } from "../../servizi/trasporto/comandi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { formatoData, formatoEuroIntero, formatoNumero2, MANCANTE } from "../../servizi/formati/formato";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { useMisureDelContesto } from "../../regole/contestoMisure";
import { ModuloConsumo } from "./ModuloConsumo";
import { ModuloParametri } from "./ModuloParametri";
import { ModuloRischio } from "./ModuloRischio";
import "./governo.css";
import { approvaConsumoRiserva } from "./chiamate";

export function SchermataBufferRiserve() {
  const percorso = statoProgetto((s) => s.percorso);
  if (percorso === null) return <PannelloVuoto>Open or create a project to see buffers and reserves.</PannelloVuoto>;
  return <BufferRiserve percorso={percorso} />;
}

function BufferRiserve({ percorso }: { percorso: string }) {
  const riserve = useDatiComando("riserve_dati", percorso);
  const monitoraggio = useDatiComando("dati_monitoraggio", percorso);
  const snapshotId = statoProgetto((s) => s.snapshotId);
  const statusDate = statoProgetto((s) => s.statusDate);
  const misure = useMisureDelContesto(monitoraggio.dati, null, { snapshotId, statusDate });
  const completato = useMemo(() => (misure === null ? null : pctCompletato(misure.vista, misure.punto)), [misure]);

  if (riserve.dati === null || completato === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  const r = riserve.dati;
  const ricarica = riserve.ricarica;
  return (
    <div className="schermata schermata-buffer-riserve">
      <Sezione titolo="Parameters">
        <p>
          Contingency: {r.contingencyPct} % · Management reserve: {r.mgmtReservePct} % · Time buffer: {r.timeBufferDays} days · BAC:{" "}
          {formatoEuroIntero(r.bacTotale)} · Project completed: {formatoNumero2(completato)}%
        </p>
        <ModuloParametri percorso={percorso} riserve={r} onSalvati={ricarica} />
      </Sezione>
      <Contingency percorso={percorso} riserve={r} onCambiato={ricarica} />
      <RiservaGestione percorso={percorso} riserve={r} onCambiato={ricarica} />
      <BufferTempo percorso={percorso} riserve={r} completato={completato} onCambiato={ricarica} />
    </div>
  );
}

interface PropsSezione {
  percorso: string;
  riserve: DatiRiserve;
  onCambiato(): void;
}

function Avvisi({ avvisi }: { avvisi: readonly { message: string }[] }) {
  if (avvisi.length === 0) return null;
  return (
    <ul className="avvisi-riserve">
      {avvisi.map((a, i) => (
        <li key={i}>{a.message}</li>
      ))}
    </ul>
  );
}

type Consumo = DatiRiserve["consumi"][number];

interface PropsTabellaConsumi {
  consumi: readonly Consumo[];
  etichetta: string;
  /** "Amount" for money, "Days" for the time buffer. */
  colonnaImporto: string;
  formatoImporto(valore: number): string;
  /** The approval column, for the consumption that needs one. */
  approvazione?: { puoApprovare: boolean; approva(id: number): void };
}

function TabellaConsumi({ consumi, etichetta, colonnaImporto, formatoImporto, approvazione }: PropsTabellaConsumi) {
  if (consumi.length === 0) return <p className="segnaposto">No consumption recorded.</p>;
  return (
    <table className="semplice" aria-label={etichetta}>
      <thead>
        <tr>
          <th>Date</th>
          <th>{colonnaImporto}</th>
          <th>Note</th>
          {approvazione && <th>Approval</th>}
        </tr>
      </thead>
      <tbody>
        {consumi.map((c) => (
          <tr key={c.id}>
            <td>{formatoData(c.data)}</td>
            <td className="numero">{formatoImporto(c.importo)}</td>
            <td>{c.nota ?? MANCANTE}</td>
            {approvazione && (
              <td>
                {c.approvato ? (
                  "approved"
                ) : (
                  <Pulsante
                    variante="outline"
                    dimensione="sm"
                    disabled={!approvazione.puoApprovare}
                    onClick={() => approvazione.approva(c.id)}
                  >
                    Approve
                  </Pulsante>
                )}
              </td>
            )}
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function Contingency({ percorso, riserve, onCambiato }: PropsSezione) {
  const stato = statoContingency(riserve);
  return (
    <Sezione titolo="Contingency">
      <div className="schede-cifre">
        <SchedaCifra etichetta="Allocated" valore={formatoEuroIntero(stato.allocatedTotal)} />
        <SchedaCifra etichetta="Used" valore={formatoEuroIntero(stato.used)} />
        <SchedaCifra etichetta="Residual" valore={formatoEuroIntero(stato.residual)} />
      </div>
      <Avvisi avvisi={stato.warnings} />
      {riserve.rischi.length === 0 ? (
        <p className="segnaposto">No risk recorded.</p>
      ) : (
        <table className="semplice" aria-label="Risks">
          <thead>
            <tr>
              <th>Description</th>
              <th>Probability</th>
              <th>Impact</th>
              <th>Allocated</th>
              <th>Used</th>
              <th>Residual</th>
              <th>Status</th>
            </tr>
          </thead>
          <tbody>
            {riserve.rischi.map((k) => (
              <tr key={k.id}>
                <td>{k.descrizione}</td>
                <td className="numero">{k.probabilitaPct ?? MANCANTE} %</td>
                <td className="numero">{formatoEuroIntero(k.impatto)}</td>
                <td className="numero">{formatoEuroIntero(k.contingenza)}</td>
                <td className="numero">{formatoEuroIntero(k.utilizzato)}</td>
                <td className="numero">{k.contingenza === null ? MANCANTE : formatoEuroIntero(k.contingenza - (k.utilizzato ?? 0))}</td>
                <td>{k.stato}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      <ModuloRischio percorso={percorso} onCreato={onCambiato} />
    </Sezione>
  );
}

function RiservaGestione({ percorso, riserve, onCambiato }: PropsSezione) {
  const puoApprovare = statoProgetto((s) => s.userRuoli.includes("coordinatore_piano"));
  const attoreId = statoProgetto((s) => s.attoreId);
  const stato = statoRiservaGestione(riserve);
  const usi = riserve.consumi.filter((c) => c.tipo === "management_reserve");

  const approva = async (id: number) => {
    if (!puoApprovare) {
      mostraErrore("Approving requires the plan coordinator role");
      return;
    }
    const fatto = await eseguiAzione(
      "Approval failed",
      () => approvaConsumoRiserva(percorso, { attoreId, id }),
      "Consumption approved",
    );
    if (fatto) onCambiato();
  };

  return (
    <Sezione titolo="Management reserve">
      <div className="schede-cifre">
        <SchedaCifra etichetta="Consumed" valore={formatoEuroIntero(stato.consumed)} />
        <SchedaCifra etichetta="Residual" valore={formatoEuroIntero(stato.residual)} />
      </div>
      <Avvisi avvisi={stato.warnings} />
      <TabellaConsumi
        consumi={usi}
        etichetta="Management reserve consumption"
        colonnaImporto="Amount"
        formatoImporto={formatoEuroIntero}
        approvazione={{ puoApprovare, approva: (id) => void approva(id) }}
      />
      <ModuloConsumo percorso={percorso} tipoFisso="management_reserve" onRegistrato={onCambiato} />
    </Sezione>
  );
}

function BufferTempo({ percorso, riserve, completato, onCambiato }: PropsSezione & { completato: number }) {
  const salute = saluteBuffer(riserve, completato);
  const usi = riserve.consumi.filter((c) => c.tipo === "buffer_tempo");
  return (
    <Sezione titolo="Time buffer">
      <div className="schede-cifre">
        <SchedaCifra etichetta="Consumed (days)" valore={formatoNumero2(bufferTempoUsato(riserve))} />
        <SchedaCifra etichetta="Residual (days)" valore={formatoNumero2(bufferTempoResiduo(riserve))} />
        <SchedaCifra
          etichetta="Health index"
          valore={<IndiceConLuce valore={salute.ratio} luce={salute.light} />}
          nota="consumed ÷ completed"
        />
      </div>
      <Avvisi avvisi={salute.warnings} />
      <TabellaConsumi consumi={usi} etichetta="Time buffer consumption" colonnaImporto="Days" formatoImporto={formatoNumero2} />
      <ModuloConsumo percorso={percorso} tipoFisso="buffer_tempo" onRegistrato={onCambiato} />
    </Sezione>
  );
}
