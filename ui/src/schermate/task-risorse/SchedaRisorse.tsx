// The Resources tab: rate warnings, the resources with their rates and
// planned cost, and the New resource form.
import { useCallback, useMemo, useState, type FormEvent } from "react";
import { CampoEtichettato, PannelloVuoto, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { TabellaDati } from "../../componenti/tabella/TabellaDati";
import type { ColonnaDati } from "../../componenti/tabella/tipi";
import { controlliTariffe } from "../../engine";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { type ChiamataProgetto, eseguiModifica } from "../../servizi/trasporto/comandi";
import { formatoImporto } from "../../servizi/formati/formato";
import { leggiNumeroFacoltativo } from "../../servizi/formati/numeri";
import { CampoNumero } from "../../componenti/CampoNumero";
import { IMPORTO_NON_VALIDO, righeRisorse, type RigaGrigliaRisorsa } from "../../regole/costiPianificati";
import { useListePiano } from "./listePiano";
import { creaRisorsa, eseguiChiamata } from "./chiamate";

const COLONNE: ColonnaDati<RigaGrigliaRisorsa>[] = [
  { id: "nome", header: "Name", size: 180 },
  { id: "tipo", header: "Type" },
  { id: "tariffa", header: "Imported rate", align: "right", editable: true, customDisplay: true, cell: (r) => formatoImporto(r.tariffa) },
  {
    id: "costoOrarioReale",
    header: "Real hourly cost",
    align: "right",
    editable: true,
    customDisplay: true,
    cell: (r) => formatoImporto(r.costoOrarioReale),
  },
  { id: "fonte", header: "Rate source", size: 150 },
  { id: "task", header: "Tasks", align: "right" },
  { id: "costoPianificato", header: "Planned cost", align: "right", cell: (r) => formatoImporto(r.costoPianificato) },
];

const MODIFICHE_TARIFFA: Record<string, { titolo: string; chiamata(id: number, importo: number | null): ChiamataProgetto }> = {
  tariffa: { titolo: "Rate not saved", chiamata: (id, tariffa) => ({ comando: "imposta_tariffa", argomenti: { id, tariffa } }) },
  costoOrarioReale: {
    titolo: "Real cost not saved",
    chiamata: (id, costo) => ({ comando: "imposta_costo_reale", argomenti: { id, costo } }),
  },
};

const FISSATE = ["nome"];
const tipoCella = (_: RigaGrigliaRisorsa, colonna: string) =>
  colonna in MODIFICHE_TARIFFA ? "input" : colonna === "costoPianificato" ? "calcolato" : "normale";

const MODULO_INIZIALE = { nome: "", tipo: "lavoro", tariffa: "", straordinario: "" };

export function SchedaRisorse({ percorso }: { percorso: string }) {
  const { risorse, assegnazioni, tasks, calendario } = useListePiano(percorso);
  const [modulo, setModulo] = useState(MODULO_INIZIALE);

  const righe = useMemo(
    () => (risorse.dati ? righeRisorse(risorse.dati, assegnazioni.dati ?? [], tasks.dati ?? [], calendario) : []),
    [risorse.dati, assegnazioni.dati, tasks.dati, calendario],
  );
  const avvisiTariffe = useMemo(
    () => controlliTariffe((risorse.dati ?? []).map((r) => ({ name: r.nome, rate: r.tariffa, realHourlyCost: r.costoOrarioReale }))),
    [risorse.dati],
  );

  const onCellEdit = useCallback(
    async (rowId: string, colonna: string, testo: string) => {
      const modifica = MODIFICHE_TARIFFA[colonna];
      if (!modifica) return;
      const importo = leggiNumeroFacoltativo(testo);
      if (importo === undefined) {
        mostraErrore(modifica.titolo, IMPORTO_NON_VALIDO);
        return;
      }
      const chiamata = modifica.chiamata(Number(rowId), importo);
      await eseguiModifica(modifica.titolo, () => eseguiChiamata(percorso, chiamata));
    },
    [percorso],
  );

  const crea = async (e: FormEvent) => {
    e.preventDefault();
    const tariffa = leggiNumeroFacoltativo(modulo.tariffa);
    const tariffaStraordinario = leggiNumeroFacoltativo(modulo.straordinario);
    if (tariffa === undefined || tariffaStraordinario === undefined) {
      mostraErrore("Resource not created", IMPORTO_NON_VALIDO);
      return;
    }
    const argomenti = { nome: modulo.nome, tipo: modulo.tipo === "" ? null : modulo.tipo, tariffa, tariffaStraordinario };
    if (await eseguiModifica("Resource not created", () => creaRisorsa(percorso, argomenti), "Resource created")) {
      setModulo(MODULO_INIZIALE);
    }
  };

  if (risorse.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  return (
    <div className="scheda-risorse">
      {avvisiTariffe.length > 0 && (
        <ul className="avvisi-tariffe" aria-label="Rate warnings">
          {avvisiTariffe.map((a, i) => (
            <li key={i}>{a.message}</li>
          ))}
        </ul>
      )}
      <div className="griglia-risorse">
        <TabellaDati
          tableId="risorse"
          columns={COLONNE}
          data={righe}
          pinnedColumnIds={FISSATE}
          getCellKind={tipoCella}
          onCellEdit={onCellEdit}
          emptyMessage="No resource: it comes from the imported plan or is created below."
        />
      </div>
      <Sezione titolo="New resource">
        <form className="modulo-riga" onSubmit={crea} aria-label="New resource">
          <CampoEtichettato etichetta="Name" htmlFor="risorsa-nome">
            <input id="risorsa-nome" required value={modulo.nome} onChange={(e) => setModulo({ ...modulo, nome: e.target.value })} />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Type" htmlFor="risorsa-tipo">
            <input id="risorsa-tipo" value={modulo.tipo} onChange={(e) => setModulo({ ...modulo, tipo: e.target.value })} />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Rate (€/h)" htmlFor="risorsa-tariffa">
            <CampoNumero
              id="risorsa-tariffa"
              value={modulo.tariffa}
              onChange={(e) => setModulo({ ...modulo, tariffa: e.target.value })}
            />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Overtime (€/h)" htmlFor="risorsa-straordinario">
            <CampoNumero
              id="risorsa-straordinario"
              value={modulo.straordinario}
              onChange={(e) => setModulo({ ...modulo, straordinario: e.target.value })}
            />
          </CampoEtichettato>
          <Pulsante type="submit">New resource</Pulsante>
        </form>
      </Sezione>
    </div>
  );
}
