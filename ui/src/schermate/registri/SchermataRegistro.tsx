// The Punch List and Open Points screens: a register's counters, its state
// filter and CSV export, the table with each item's state actions, a
// confirmed delete and the form for new items. The screens never edit an
// item once created.
import { useMemo, useState } from "react";
import { DialogoConfermaEliminazione } from "../../componenti/DialogoConfermaEliminazione";
import { PannelloVuoto, SchedaCifra } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { dialogoSalva } from "../../servizi/trasporto/dialoghi";
import { useListaCondivisa } from "../../servizi/trasporto/listeCondivise";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { ModuloNuovaVoce } from "./ModuloNuovaVoce";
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
import { TabellaRegistro } from "./TabellaRegistro";
import { salvaTesto } from "../../servizi/trasporto/applicazione";
import { comandiRegistro } from "./chiamate";

const FILTRO_CSV = { nome: "CSV", estensioni: ["csv"] };

async function esportaCsv(registro: Registro, voci: readonly VoceRegistro[]) {
  try {
    const percorso = await dialogoSalva({
      titolo: registro.csv.titolo,
      percorsoPredefinito: registro.csv.nomeFile,
      filtri: [FILTRO_CSV],
    });
    if (!percorso) return;
    await salvaTesto({ percorso, contenuto: contenutoCsv(registro, voci) });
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

  const c = comandiRegistro(registro, percorso, attoreId);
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
