// The Punch List and Open Points screens: a register's counters, its state
// filter and CSV export, the table with each item's state actions, a
// confirmed delete and the form for new items. The screens never edit an
// item once created.
import { useMemo, useState } from "react";
import { DialogoConfermaEliminazione } from "../../componenti/DialogoConfermaEliminazione";
import { PannelloVuoto, SchedaCifra } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { chiamaComando, eseguiModifica, invocaComando } from "../../servizi/trasporto/comandi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { dialogoSalva } from "../../servizi/trasporto/dialoghi";
import { useListaCondivisa } from "../../servizi/trasporto/listeCondivise";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { ModuloNuovaVoce, type NuovaVoce } from "./ModuloNuovaVoce";
import {
  contaStati,
  contenutoCsv,
  FILTRI,
  filtraPerStato,
  OPEN_POINT,
  PUNCH_LIST,
  puoVerificare,
  voceRegistro,
  type Registro,
  type StatoVoce,
  type VoceRegistro,
} from "./registri";
import { TabellaRegistro, type AzioneStato } from "./TabellaRegistro";

const FILTRO_CSV = { nome: "CSV", estensioni: ["csv"] };

/** The commands of one register, each with exactly its arguments. */
function comandi(registro: Registro, percorso: string, attoreId: number | null) {
  const punch = registro.tipo === "punch-list";
  return {
    crea: (v: NuovaVoce) =>
      punch
        ? chiamaComando(percorso, "punch_list_crea", {
            attoreId,
            descrizione: v.descrizione,
            taskUid: v.taskUid,
            categoria: v.categoria,
            gravita: v.classe,
            ownerUid: v.ownerUid,
            scadenza: v.scadenza,
          })
        : chiamaComando(percorso, "open_point_crea", {
            attoreId,
            descrizione: v.descrizione,
            taskUid: v.taskUid,
            priorita: v.classe,
            ownerUid: v.ownerUid,
            scadenza: v.scadenza,
          }),
    azione: (id: number, azione: AzioneStato) => {
      if (azione === "verifica")
        return chiamaComando(percorso, punch ? "punch_list_verifica" : "open_point_verifica", { id, attoreId });
      const nomi = {
        avvia: ["punch_list_avvia", "open_point_avvia"],
        chiudi: ["punch_list_chiudi", "open_point_chiudi"],
        riapri: ["punch_list_riapri", "open_point_riapri"],
      } as const;
      return chiamaComando(percorso, nomi[azione][punch ? 0 : 1], { id });
    },
    elimina: (id: number) => chiamaComando(percorso, punch ? "punch_list_elimina" : "open_point_elimina", { id }),
  };
}

async function esportaCsv(registro: Registro, voci: readonly VoceRegistro[]) {
  try {
    const percorso = await dialogoSalva({
      titolo: registro.csv.titolo,
      percorsoPredefinito: registro.csv.nomeFile,
      filtri: [FILTRO_CSV],
    });
    if (!percorso) return;
    await invocaComando("salva_testo", { percorso, contenuto: contenutoCsv(registro, voci) });
  } catch (errore) {
    mostraErrore("Export failed", errore);
  }
}

function SchermataRegistro({ registro }: { registro: Registro }) {
  const percorso = statoProgetto((s) => s.percorso);
  if (percorso === null) return <PannelloVuoto>{registro.senzaProgetto}</PannelloVuoto>;
  return <RegistroDelProgetto registro={registro} percorso={percorso} />;
}

function RegistroDelProgetto({ registro, percorso }: { registro: Registro; percorso: string }) {
  const attoreId = statoProgetto((s) => s.attoreId);
  const ruoli = statoProgetto((s) => s.userRuoli);
  const elenco = useListaCondivisa(registro.tipo === "punch-list" ? "punch_list_elenco" : "open_point_elenco", percorso);
  const utenti = useDatiComando("utenti_elenco", percorso);
  const [filtro, setFiltro] = useState<StatoVoce | null>(null);
  const [daEliminare, setDaEliminare] = useState<VoceRegistro | null>(null);

  const voci = useMemo(() => (elenco.dati ?? []).map(voceRegistro), [elenco.dati]);
  const mostrate = useMemo(() => filtraPerStato(voci, filtro), [voci, filtro]);

  if (elenco.dati === null || utenti.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;

  const c = comandi(registro, percorso, attoreId);
  const conteggi = contaStati(voci);

  return (
    <div className={`schermata schermata-${registro.tipo}`}>
      <div className="schede-cifre">
        <SchedaCifra etichetta="Open" valore={conteggi.open} />
        <SchedaCifra etichetta="In progress" valore={conteggi.inProgress} />
        <SchedaCifra etichetta="Closed (awaiting verification)" valore={conteggi.closed} />
      </div>
      <div className="barra-strumenti" role="toolbar" aria-label="Filters">
        <Pulsante variante="outline" dimensione="sm" onClick={() => void esportaCsv(registro, mostrate)}>
          Export CSV
        </Pulsante>
        <span className="separatore" aria-hidden="true" />
        {FILTRI.map((f) => (
          <Pulsante
            key={f.etichetta}
            variante={f.stato === filtro ? "outline" : "ghost"}
            dimensione="sm"
            aria-pressed={f.stato === filtro}
            onClick={() => setFiltro(f.stato)}
          >
            {f.etichetta}
          </Pulsante>
        ))}
      </div>
      <TabellaRegistro
        registro={registro}
        voci={mostrate}
        puoVerificare={puoVerificare(ruoli)}
        onAzione={(v, azione) => void eseguiModifica("Action failed", () => c.azione(v.id, azione))}
        onElimina={setDaEliminare}
      />
      <ModuloNuovaVoce
        registro={registro}
        utenti={utenti.dati}
        onCrea={(v) => eseguiModifica(`${registro.Voce} not created`, () => c.crea(v), `${registro.Voce} created`)}
      />
      <DialogoConfermaEliminazione
        aperto={daEliminare !== null}
        onApertoChange={(aperto) => {
          if (!aperto) setDaEliminare(null);
        }}
        titolo={`Delete ${registro.voce}`}
        descrizione={`"${daEliminare?.description ?? ""}" will be permanently deleted. This cannot be undone.`}
        onConferma={() => {
          if (daEliminare) void eseguiModifica("Action failed", () => c.elimina(daEliminare.id));
        }}
      />
    </div>
  );
}

export const SchermataPunchList = () => <SchermataRegistro registro={PUNCH_LIST} />;
export const SchermataOpenPoint = () => <SchermataRegistro registro={OPEN_POINT} />;
