// The Version history screen: this workstation's commits, newest first, each
// opening to its field-by-field comparison, and the button that saves the
// noted changes as a version.
import { Fragment, useState } from "react";
import { PannelloVuoto, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { IconaDestra, IconaGiu } from "../../componenti/icone";
import { avvisa } from "../../servizi/stato/avvisi";
import { eseguiAzione } from "../../servizi/trasporto/comandi";
import { useDatiComando, useDatiComandoConArgomenti } from "../../servizi/trasporto/datiComando";
import type { VoceCronologia } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { avvisoSalvataggio, confrontaImmagini } from "./confronto";
import "./cronologia.css";
import { salvaVersione } from "./chiamate";

const LIMITE = 500;
const ARGOMENTI = { limite: LIMITE };

function Dettaglio({ voce }: { voce: VoceCronologia }) {
  const righe = confrontaImmagini(voce.prima, voce.dopo);
  if (righe.length === 0) return <p className="nota">No field detail recorded for this commit.</p>;
  return (
    <table className="confronto-campi">
      <tbody>
        {righe.map((r) => (
          <tr key={r.chiave} className={r.cambiato ? "cambiato" : "invariato"}>
            <td className="chiave">{r.chiave}</td>
            <td className="prima">{r.cambiato ? <s>{r.prima}</s> : r.prima}</td>
            <td aria-hidden="true">→</td>
            <td className="dopo">{r.cambiato ? <strong>{r.dopo}</strong> : r.dopo}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function RigaVoce({ voce }: { voce: VoceCronologia }) {
  const [aperta, setAperta] = useState(false);
  const Freccia = aperta ? IconaGiu : IconaDestra;
  return (
    <Fragment>
      <tr className="riga-commit" aria-expanded={aperta} onClick={() => setAperta((a) => !a)}>
        <td className="marcatore">
          <Freccia dimensione={14} aria-hidden="true" />
        </td>
        <td>{voce.ts}</td>
        <td>{voce.utente}</td>
        <td>
          {voce.entity} <span className="tenue">#{voce.entityId}</span>
        </td>
        <td>{voce.action}</td>
      </tr>
      {aperta && (
        <tr className="riga-dettaglio">
          <td />
          <td colSpan={4}>
            <Dettaglio voce={voce} />
          </td>
        </tr>
      )}
    </Fragment>
  );
}

export function SchermataCronologiaVersioni() {
  const { percorso } = statoProgetto();
  const cronologia = useDatiComandoConArgomenti("cronologia_locale", percorso, ARGOMENTI);
  const conteggio = useDatiComando("modifiche_non_salvate", percorso);
  const [inSalvataggio, setInSalvataggio] = useState(false);

  if (percorso === null) return <PannelloVuoto>Open or create a project to see its version history.</PannelloVuoto>;
  if (cronologia.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;

  const daSalvare = conteggio.dati ?? 0;
  const salva = async () => {
    setInSalvataggio(true);
    await eseguiAzione("Save version failed", async () => {
      const esito = await salvaVersione(percorso);
      avvisa(avvisoSalvataggio(esito.entitaVersionate));
    });
    setInSalvataggio(false);
    cronologia.ricarica();
    conteggio.ricarica();
  };

  const voci = cronologia.dati;
  return (
    <div className="schermata schermata-cronologia">
      <Sezione
        titolo="Version history (this workstation)"
        azioni={
          <Pulsante dimensione="sm" disabled={inSalvataggio || daSalvare === 0} onClick={() => void salva()}>
            {daSalvare > 0 ? `Save version (${daSalvare})` : "Save version"}
          </Pulsante>
        }
      >
        <p className="nota">
          Changes save to disk immediately as you work, but a commit only appears here when you save a version — the
          unit that Push sends to the hub. To work as a team, the first person chooses a shared folder on the
          Synchronization screen; each colleague copies hub.orvanta from that folder (or the project file it came
          from), opens the copy and chooses the same folder. What colleagues push reaches this project through Pull,
          not as entries here: this list holds this workstation&apos;s own commits. Attachments, passwords and this
          history stay on this computer.
        </p>
        {voci.length === 0 ? (
          <PannelloVuoto>No commit recorded yet.</PannelloVuoto>
        ) : (
          <table className="semplice tabella-cronologia">
            <thead>
              <tr>
                <th aria-label="Details" />
                <th>When</th>
                <th>Who</th>
                <th>What</th>
                <th>Action</th>
              </tr>
            </thead>
            <tbody>
              {voci.map((v) => (
                <RigaVoce key={v.id} voce={v} />
              ))}
            </tbody>
          </table>
        )}
        {voci.length >= LIMITE && (
          <p className="nota">Showing the {LIMITE} most recent commits only.</p>
        )}
      </Sezione>
    </div>
  );
}
