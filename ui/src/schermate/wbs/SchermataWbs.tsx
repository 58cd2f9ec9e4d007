// The WBS screen: the tree with each subtree's earned-value figures at the
// chosen status point, budgets, inline edits, deletion and new nodes.
import { useMemo, useState, type KeyboardEvent } from "react";
import { PannelloVuoto, Sezione } from "../../componenti/pezzi";
import { coperturaBaseline, inSottoalberoWbs, misurePerNodoWbs } from "../../engine";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { dialogoDomanda } from "../../servizi/trasporto/dialoghi";
import { formatoImporto } from "../../servizi/formati/formato";
import type { NodoWbs } from "../../servizi/trasporto/risultati";
import { statoLayout } from "../../servizi/stato/statoLayout";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { codiceDelPerimetro, useMisureDelContesto } from "../../regole/contestoMisure";
import { IndiceConLuce } from "../../componenti/IndiceConLuce";
import {
  codiciEspansiIniziali,
  costruisciAlberoWbs,
  fuoriSoglia,
  righePerScostamento,
  righeVisibiliAlbero,
} from "./alberoWbs";
import { ModuloNuovoNodo } from "./ModuloNuovoNodo";
import { RigaWbs, type NodoInModifica } from "./RigaWbs";
import { eliminaWbs, modificaWbs } from "./chiamate";

const INTESTAZIONI = ["BAC", "PV", "EV", "AC", "CV", "SV", "CPI", "SPI", "EAC", "VAC", "% plan", "% actual", "Coverage", "Task"];
const codicePadre = (codice: string) => (codice.includes(".") ? codice.slice(0, codice.lastIndexOf(".")) : null);

export function SchermataWbs() {
  const { percorso, scopeId, snapshotId, statusDate } = statoProgetto();
  const elenco = useDatiComando("wbs_elenco", percorso);
  const monitoraggio = useDatiComando("dati_monitoraggio", percorso);
  const perimetri = useDatiComando("perimetri_elenco", percorso);
  const codiceScelto = codiceDelPerimetro(perimetri.dati, scopeId);
  const [livelloMassimo, setLivelloMassimo] = useState<number | null>(null);
  const [soloFuoriSoglia, setSoloFuoriSoglia] = useState(false);
  const [perScostamento, setPerScostamento] = useState(false);
  const [modifica, setModifica] = useState<NodoInModifica | null>(null);
  const [espansi, setEspansi] = useState<Set<string> | null>(null);

  const contesto = useMisureDelContesto(monitoraggio.dati, codiceScelto, { snapshotId, statusDate });
  const codicePerimetro = contesto?.codicePerimetro ?? null;
  const nodi = useMemo(
    () => (elenco.dati ?? []).filter((n) => codicePerimetro === null || inSottoalberoWbs(n.codice, codicePerimetro)),
    [elenco.dati, codicePerimetro],
  );
  const punto = contesto?.punto;
  // A node whose subtree has no task at the point has no measures.
  const misure = useMemo(() => {
    if (!punto) return null;
    const conTask = Object.keys(punto.perWbsMisure);
    const codici = nodi.map((n) => n.codice).filter((c) => conTask.some((k) => inSottoalberoWbs(k, c)));
    return misurePerNodoWbs(punto, codici);
  }, [punto, nodi]);
  const coperture = useMemo(() => {
    if (!contesto?.punto) return null;
    return new Map(nodi.map((n) => [n.codice, coperturaBaseline(contesto.dati, n.codice)]));
  }, [contesto, nodi]);

  // All parents open at first and again after every save or delete.
  const espansiIniziali = useMemo(() => codiciEspansiIniziali(nodi), [nodi]);
  const aperti = espansi ?? espansiIniziali;

  const righe = useMemo(() => {
    const tutte = perScostamento
      ? righePerScostamento(nodi, misure)
      : righeVisibiliAlbero(costruisciAlberoWbs(nodi), aperti).filter((r) => livelloMassimo === null || r.profondita < livelloMassimo);
    return soloFuoriSoglia ? tutte.filter((r) => fuoriSoglia(misure?.[r.nodo.codice])) : tutte;
  }, [nodi, misure, aperti, perScostamento, livelloMassimo, soloFuoriSoglia]);


  if (percorso === null) return <PannelloVuoto>Open or create a project to see the WBS.</PannelloVuoto>;
  if (elenco.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;
  if (nodi.length === 0) {
    return (
      <div className="schermata schermata-wbs">
        <PannelloVuoto>No WBS node in the project.</PannelloVuoto>
        <ModuloNuovoNodo percorso={percorso} />
      </div>
    );
  }

  const alterna = (codice: string) => {
    const nuovi = new Set(aperti);
    if (!nuovi.delete(codice)) nuovi.add(codice);
    setEspansi(nuovi);
  };

  const salvaNodo = async () => {
    if (!modifica) return;
    const { codice, nuovoCodice, nome } = modifica;
    const fatto = await eseguiModifica(
      "WBS node not saved",
      () => modificaWbs(percorso, { codice, nuovoCodice, nome }),
      `WBS node ${codice} saved`,
    );
    if (!fatto) return;
    setModifica(null);
    setEspansi(null);
  };

  const elimina = async (nodo: NodoWbs) => {
    const sottonodi = nodi.filter((n) => n.codice.startsWith(`${nodo.codice}.`)).length;
    const si = await dialogoDomanda({
      titolo: "Delete WBS node",
      testo:
        `Delete WBS node ${nodo.codice} "${nodo.nome}"` +
        (sottonodi > 0 ? ` and its ${sottonodi} sub-node(s)` : "") +
        "? Linked tasks are kept but detached from the WBS.",
    });
    if (!si) return;
    const fatto = await eseguiModifica(
      "WBS node not deleted",
      () => eliminaWbs(percorso, { codice: nodo.codice }),
      `WBS node ${nodo.codice} deleted`,
    );
    if (fatto) setEspansi(null);
  };

  const tasto = (nodo: NodoWbs, haFigli: boolean) => (e: KeyboardEvent<HTMLTableRowElement>) => {
    if (e.target !== e.currentTarget) return;
    const aperto = aperti.has(nodo.codice);
    if (e.key === "ArrowRight" && haFigli && !aperto) alterna(nodo.codice);
    else if (e.key === "ArrowLeft") {
      if (haFigli && aperto) alterna(nodo.codice);
      else {
        const padre = codicePadre(nodo.codice);
        const righeMostrate = [...(e.currentTarget.parentElement?.children ?? [])] as HTMLElement[];
        righeMostrate.find((r) => padre !== null && r.dataset.codice === padre)?.focus();
      }
    } else return;
    e.preventDefault();
  };

  const apriTask = () => statoLayout.getState().openScreen("task-risorse", "Tasks and resources");

  return (
    <div className="schermata schermata-wbs">
      <Sezione
        titolo="Work breakdown structure (WBS)"
        azioni={
          <div className="barra-strumenti">
            <label>
              Max level{" "}
              <select
                value={livelloMassimo ?? ""}
                disabled={perScostamento}
                onChange={(e) => setLivelloMassimo(e.target.value === "" ? null : Number(e.target.value))}
              >
                <option value="">All</option>
                {[1, 2, 3, 4, 5].map((n) => (
                  <option key={n} value={n}>
                    {n}
                  </option>
                ))}
              </select>
            </label>
            <label>
              <input type="checkbox" checked={soloFuoriSoglia} onChange={(e) => setSoloFuoriSoglia(e.target.checked)} /> Off-threshold only
            </label>
            <label>
              <input type="checkbox" checked={perScostamento} onChange={(e) => setPerScostamento(e.target.checked)} /> Sort by deviation
            </label>
          </div>
        }
      >
        {perScostamento && <p className="nota">Sorted by deviation — hierarchy hidden.</p>}
        <div className="tabella-wbs-scorrimento">
          <table className="semplice tabella-wbs" aria-label="WBS">
            <thead>
              <tr>
                <th>Code</th>
                <th>Name</th>
                {INTESTAZIONI.map((h) => (
                  <th key={h} className="destra">
                    {h}
                  </th>
                ))}
                <th aria-label="Actions" />
              </tr>
            </thead>
            <tbody>
              {righe.map(({ nodo, profondita, haFigli }) => (
                <RigaWbs
                  key={nodo.codice}
                  percorso={percorso}
                  nodo={nodo}
                  profondita={profondita}
                  espanso={perScostamento || !haFigli ? null : aperti.has(nodo.codice)}
                  albero={!perScostamento}
                  misure={misure?.[nodo.codice]}
                  copertura={coperture?.get(nodo.codice) ?? null}
                  modifica={modifica?.codice === nodo.codice ? modifica : null}
                  onToggle={() => alterna(nodo.codice)}
                  onTasto={tasto(nodo, haFigli && !perScostamento)}
                  onApri={apriTask}
                  onModifica={setModifica}
                  onSalvaNodo={salvaNodo}
                  onElimina={() => elimina(nodo)}
                />
              ))}
            </tbody>
            {contesto?.punto && (
              <tfoot>
                <tr>
                  <th>Total</th>
                  <td />
                  <td className="destra">{formatoImporto(contesto.vista.bac)}</td>
                  <td className="destra">{formatoImporto(contesto.punto.pv)}</td>
                  <td className="destra">{formatoImporto(contesto.punto.ev)}</td>
                  <td className="destra">{formatoImporto(contesto.punto.ac)}</td>
                  <td className="destra">{formatoImporto(contesto.punto.evm.cv)}</td>
                  <td className="destra">{formatoImporto(contesto.punto.evm.sv)}</td>
                  <td className="destra">
                    <IndiceConLuce valore={contesto.punto.evm.cpi} luce={contesto.punto.evm.cpiLight} titoloMancante="not defined" />
                  </td>
                  <td className="destra">
                    <IndiceConLuce valore={contesto.punto.evm.spi} luce={contesto.punto.evm.spiLight} titoloMancante="not defined" />
                  </td>
                  <td className="destra">{formatoImporto(contesto.punto.evm.eac)}</td>
                  <td className="destra">{formatoImporto(contesto.punto.evm.vac)}</td>
                  <td colSpan={5} />
                </tr>
              </tfoot>
            )}
          </table>
        </div>
      </Sezione>
      <ModuloNuovoNodo percorso={percorso} />
    </div>
  );
}
