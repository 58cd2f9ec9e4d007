// The Change request tab: every request with its decision, and the form
// that raises one. Any user may raise a request; deciding one needs the
// plan coordinator role.
import { useState, type FormEvent } from "react";
import { CampoNumero } from "../../componenti/CampoNumero";
import { IconaChiudi, IconaConferma } from "../../componenti/icone";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { TabellaDati } from "../../componenti/tabella/TabellaDati";
import type { ColonnaDati } from "../../componenti/tabella/tipi";
import { IconaPiu } from "../../shell/icone";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { leggiCampiNumerici } from "../../servizi/formati/campiNumerici";
import { eseguiAzione, eseguiModifica } from "../../servizi/trasporto/comandi";
import { rifiutoModulo } from "../../servizi/formati/rifiutoModulo";
import { formatoEuroIntero, MANCANTE } from "../../servizi/formati/formato";
import type { VoceChangeRequest } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { etichettaStatoRichiesta, formatoGiorni } from "./etichette";
import type { PropsScheda } from "./SchedaBaseline";
import { creaChangeRequest, decidiChangeRequest } from "./chiamate";

type Decisione = "approva" | "rifiuta";

const DECISIONI = {
  approva: {
    comando: "approva_change_request",
    senzaRuolo: "Approving requires the plan coordinator role",
    fallita: "Approval failed",
    riuscita: "Change request approved: new baseline created",
  },
  rifiuta: {
    comando: "rifiuta_change_request",
    senzaRuolo: "Rejecting requires the plan coordinator role",
    fallita: "Rejection failed",
    riuscita: "Change request rejected",
  },
} as const;

/** Who decided a request and when; "—" without a decider. */
const decisa = (r: VoceChangeRequest) =>
  r.approvataDa === null ? MANCANTE : `${r.approvataDa} on ${(r.approvataIl ?? "").slice(0, 10)}`;

function colonne(puoGestire: boolean, onDecidi: (r: VoceChangeRequest, d: Decisione) => void): ColonnaDati<VoceChangeRequest>[] {
  return [
    { id: "id", header: "#", size: 50 },
    { id: "richiestaIl", header: "Requested on", valore: (r) => r.richiestaIl.slice(0, 10) },
    { id: "richiestaDa", header: "Requester", valore: (r) => r.richiestaDa ?? MANCANTE },
    { id: "motivo", header: "Reason", size: 200 },
    { id: "deltaCosto", header: "Δ cost", align: "right", cell: (r) => formatoEuroIntero(r.deltaCosto) },
    { id: "deltaDurata", header: "Δ duration (d)", valore: (r) => formatoGiorni(r.deltaDurata) },
    { id: "deltaScope", header: "Δ scope", valore: (r) => r.deltaScope ?? MANCANTE },
    { id: "stato", header: "Status", valore: (r) => etichettaStatoRichiesta(r.stato) },
    {
      id: "decisione",
      header: "Decision",
      size: 200,
      valore: decisa,
      cell: (r) =>
        r.stato === "pending" ? (
          <span className="azioni-riga">
            <Pulsante variante="outline" dimensione="sm" disabled={!puoGestire} onClick={() => onDecidi(r, "approva")}>
              <IconaConferma dimensione={12} /> Approve
            </Pulsante>{" "}
            <Pulsante variante="ghost" dimensione="sm" disabled={!puoGestire} onClick={() => onDecidi(r, "rifiuta")}>
              <IconaChiudi dimensione={12} /> Reject
            </Pulsante>
          </span>
        ) : (
          decisa(r)
        ),
    },
  ];
}

const richiedenteDi = (nome: string) => (nome === MANCANTE ? "" : nome);

export function SchedaChangeRequest({ percorso, dati, puoGestire, ricarica }: PropsScheda) {
  const attoreId = statoProgetto((s) => s.attoreId);
  const nomeUtente = statoProgetto((s) => s.userName);
  const vuoto = { richiedente: richiedenteDi(nomeUtente), motivo: "", deltaCosto: "", deltaDurata: "", deltaScope: "" };
  const [modulo, setModulo] = useState(vuoto);

  const decidi = async (r: VoceChangeRequest, decisione: Decisione) => {
    const d = DECISIONI[decisione];
    if (!puoGestire) {
      mostraErrore(d.senzaRuolo);
      return;
    }
    // An approval locks a new baseline: every list reloads, the context bar's among them.
    await eseguiModifica(d.fallita, () => decidiChangeRequest(percorso, d.comando, { attoreId, id: r.id }), d.riuscita);
  };

  const richiedi = async (e: FormEvent<HTMLFormElement>) => {
    e.preventDefault();
    const rifiuto = rifiutoModulo(e.currentTarget);
    if (rifiuto !== null) {
      mostraErrore("Change request not created", rifiuto);
      return;
    }
    const letti = leggiCampiNumerici({
      deltaCosto: { testo: modulo.deltaCosto, regola: { etichetta: "Δ cost (€)", seVuoto: null, passo: "0.01" } },
      deltaDurata: { testo: modulo.deltaDurata, regola: { etichetta: "Δ duration (days)", seVuoto: null, passo: "0.5" } },
    });
    if (!letti.ok) {
      mostraErrore("Change request not created", letti.errore);
      return;
    }
    const argomenti = {
      richiedente: modulo.richiedente,
      motivo: modulo.motivo,
      ...letti.valori,
      deltaScope: modulo.deltaScope === "" ? null : modulo.deltaScope,
    };
    const fatto = await eseguiAzione(
      "Change request not created",
      () => creaChangeRequest(percorso, argomenti),
      "Change request recorded",
    );
    if (fatto) {
      setModulo(vuoto);
      ricarica();
    }
  };

  const campo = (chiave: keyof typeof vuoto) => ({
    id: `richiesta-${chiave}`,
    value: modulo[chiave],
    onChange: (e: { target: { value: string } }) => setModulo((m) => ({ ...m, [chiave]: e.target.value })),
  });

  return (
    <>
      <div className="griglia-change-request">
        <TabellaDati
          tableId="change-request"
          columns={colonne(puoGestire, (r, d) => void decidi(r, d))}
          data={dati.changeRequest}
          pinnedColumnIds={["id"]}
          emptyMessage="No change request. A locked baseline only changes through an approved change request."
        />
      </div>
      <Sezione titolo="Request a change">
        <form className="modulo-riga" noValidate onSubmit={richiedi} aria-label="Request a change">
          <CampoEtichettato etichetta="Requester" htmlFor="richiesta-richiedente">
            <input required {...campo("richiedente")} />
          </CampoEtichettato>
          <div className="campo-largo">
            <CampoEtichettato etichetta="Reason" htmlFor="richiesta-motivo">
              <input required {...campo("motivo")} />
            </CampoEtichettato>
          </div>
          <CampoEtichettato etichetta="Δ cost (€)" htmlFor="richiesta-deltaCosto">
            <CampoNumero {...campo("deltaCosto")} />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Δ duration (days)" htmlFor="richiesta-deltaDurata">
            <CampoNumero {...campo("deltaDurata")} />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Δ scope" htmlFor="richiesta-deltaScope">
            <input {...campo("deltaScope")} />
          </CampoEtichettato>
          <Pulsante type="submit">
            <IconaPiu dimensione={14} /> Request change
          </Pulsante>
        </form>
      </Sezione>
    </>
  );
}
