// The Baseline tab: the active baselines, the archived count, and the form
// that locks a new budget baseline from the WBS budgets after a
// confirmation. A locked baseline cannot be corrected, so every amount is
// sent as typed or refused, never guessed; and with no WBS budget to take
// its direct BAC from, the form says what is missing instead of offering a
// lock the back end must refuse.
import { useState, type FormEvent } from "react";
import { CampoNumero } from "../../componenti/CampoNumero";
import { DialogoModale } from "../../componenti/DialogoModale";
import { IconaArchivio, IconaLucchetto } from "../../componenti/icone";
import { CampoEtichettato, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { TabellaDati } from "../../componenti/tabella/TabellaDati";
import type { ColonnaDati } from "../../componenti/tabella/tipi";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { leggiCampiNumerici } from "../../servizi/formati/campiNumerici";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { rifiutoModulo } from "../../servizi/formati/rifiutoModulo";
import { formatoEuroIntero, MANCANTE } from "../../servizi/formati/formato";
import type { DatiGovernance, VoceBaseline } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { etichettaTipoBaseline, SCELTE_TIPO_BASELINE } from "./etichette";
import { archiviaBaseline, bloccaBaselineBudget } from "./chiamate";

export interface PropsScheda {
  percorso: string;
  dati: DatiGovernance;
  puoGestire: boolean;
  ricarica(): void;
}

const denaro = (id: keyof VoceBaseline, header: string): ColonnaDati<VoceBaseline> => ({
  id,
  header,
  align: "right",
  cell: (b) => formatoEuroIntero(b[id] as number | null),
});

function colonne(puoGestire: boolean, onArchivia: (b: VoceBaseline) => void): ColonnaDati<VoceBaseline>[] {
  return [
    { id: "nome", header: "Name", size: 180 },
    { id: "tipo", header: "Type", valore: (b) => etichettaTipoBaseline(b.tipo) },
    { id: "creataIl", header: "Created on", valore: (b) => b.creataIl.slice(0, 10) },
    { id: "creataDa", header: "Created by", valore: (b) => b.creataDa ?? MANCANTE },
    {
      id: "bloccata",
      header: "Locked",
      valore: (b) => (b.bloccata ? "locked" : "editable"),
      cell: (b) =>
        b.bloccata ? (
          <span className="con-icona">
            <IconaLucchetto dimensione={12} /> locked
          </span>
        ) : (
          "editable"
        ),
    },
    denaro("bacDiretto", "Direct BAC"),
    denaro("bacIndiretto", "Indirect BAC"),
    denaro("bacContingency", "Contingency"),
    denaro("bacTotale", "Total BAC"),
    {
      id: "archivia",
      header: "",
      size: 90,
      filterable: false,
      valore: () => "",
      cell: (b) => (
        <Pulsante variante="outline" dimensione="sm" disabled={!puoGestire} onClick={() => onArchivia(b)}>
          <IconaArchivio dimensione={12} /> Archive
        </Pulsante>
      ),
    },
  ];
}

export const BUDGET_WBS_A_ZERO =
  "A budget baseline takes its direct BAC from the WBS budgets, and they sum to zero: type the budgets on the WBS screen first.";

const MODULO_INIZIALE = { nome: "", tipo: "startup", indiretto: "0", contingency: "0" };
const REGOLA_IMPORTO = { seVuoto: 0, minimo: 0, passo: "0.01" };

export function SchedaBaseline({ percorso, dati, puoGestire }: PropsScheda) {
  const attoreId = statoProgetto((s) => s.attoreId);
  const [modulo, setModulo] = useState(MODULO_INIZIALE);
  const [daConfermare, setDaConfermare] = useState<{ indiretto: number; contingency: number } | null>(null);
  const attive = dati.baseline.filter((b) => !b.archiviata);
  const archiviate = dati.baseline.length - attive.length;
  // The back end refuses a lock whose WBS budgets do not sum above zero.
  const conBudgetWbs = dati.budgetTotale > 0;

  // Every list reloads, the context bar's baseline menu among them.
  const archivia = (b: VoceBaseline) =>
    eseguiModifica(
      "Baseline not archived",
      () => archiviaBaseline(percorso, { attoreId, id: b.id }),
      "Baseline archived",
    );

  const chiediConferma = (e: FormEvent<HTMLFormElement>) => {
    e.preventDefault();
    const rifiuto = rifiutoModulo(e.currentTarget);
    if (rifiuto !== null) {
      mostraErrore("Baseline not created", rifiuto);
      return;
    }
    const letti = leggiCampiNumerici({
      indiretto: { testo: modulo.indiretto, regola: { etichetta: "Indirect BAC (€)", ...REGOLA_IMPORTO } },
      contingency: { testo: modulo.contingency, regola: { etichetta: "Contingency (€)", ...REGOLA_IMPORTO } },
    });
    if (!letti.ok) {
      mostraErrore("Baseline not created", letti.errore);
      return;
    }
    setDaConfermare(letti.valori);
  };

  const blocca = async (importi: { indiretto: number; contingency: number }) => {
    setDaConfermare(null);
    const fatto = await eseguiModifica(
      "Baseline not created",
      () =>
        bloccaBaselineBudget(percorso, {
          attoreId,
          nome: modulo.nome,
          tipo: modulo.tipo,
          bacIndiretto: importi.indiretto,
          bacContingency: importi.contingency,
        }),
      "Budget baseline locked",
    );
    if (fatto) setModulo(MODULO_INIZIALE);
  };

  const campo = (chiave: keyof typeof MODULO_INIZIALE) => ({
    id: `blocco-${chiave}`,
    value: modulo[chiave],
    disabled: !puoGestire,
    onChange: (e: { target: { value: string } }) => setModulo((m) => ({ ...m, [chiave]: e.target.value })),
  });

  return (
    <>
      <div className="griglia-baseline">
        <TabellaDati
          tableId="baseline"
          columns={colonne(puoGestire, (b) => void archivia(b))}
          data={attive}
          pinnedColumnIds={["nome"]}
          emptyMessage="No active baseline: lock one once the WBS budget is defined."
        />
      </div>
      {archiviate > 0 && (
        <p className="segnaposto">
          {archiviate} archived baseline(s): they remain in the database with their date and content.
        </p>
      )}
      <Sezione titolo="Lock a new budget baseline">
        <form className="modulo-riga" noValidate onSubmit={chiediConferma} aria-label="Lock a new budget baseline">
          <CampoEtichettato etichetta="Baseline name" htmlFor="blocco-nome">
            <input required {...campo("nome")} />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Type" htmlFor="blocco-tipo">
            <select {...campo("tipo")}>
              {SCELTE_TIPO_BASELINE.map((t) => (
                <option key={t} value={t}>
                  {etichettaTipoBaseline(t)}
                </option>
              ))}
            </select>
          </CampoEtichettato>
          <CampoEtichettato etichetta="Indirect BAC (€)" htmlFor="blocco-indiretto">
            <CampoNumero {...campo("indiretto")} />
          </CampoEtichettato>
          <CampoEtichettato etichetta="Contingency (€)" htmlFor="blocco-contingency">
            <CampoNumero {...campo("contingency")} />
          </CampoEtichettato>
          <Pulsante type="submit" disabled={!puoGestire || !conBudgetWbs}>
            <IconaLucchetto dimensione={14} /> Lock baseline
          </Pulsante>
        </form>
        {conBudgetWbs ? (
          <p className="segnaposto">Direct BAC is computed from the WBS budget: {formatoEuroIntero(dati.budgetTotale)}.</p>
        ) : (
          <p className="linea-avviso" role="note">
            {BUDGET_WBS_A_ZERO}
          </p>
        )}
      </Sezione>
      {daConfermare && (
        <DialogoModale titolo="Confirm baseline lock" onChiudi={() => setDaConfermare(null)}>
          {/* The budgets may have gone while the dialog was open (another tab, a pull). */}
          {conBudgetWbs ? (
            <p>
              A budget baseline takes its direct BAC from the WBS budgets: {formatoEuroIntero(dati.budgetTotale)}.{" "}
              &quot;{modulo.nome}&quot; will be locked with total BAC{" "}
              {formatoEuroIntero(dati.budgetTotale + daConfermare.indiretto + daConfermare.contingency)} (indirect{" "}
              {formatoEuroIntero(daConfermare.indiretto)}, contingency {formatoEuroIntero(daConfermare.contingency)}). A
              locked baseline is immutable: changing it afterwards requires an approved change request.
            </p>
          ) : (
            <p>{BUDGET_WBS_A_ZERO}</p>
          )}
          <div className="dialogo-pulsanti">
            <Pulsante variante="outline" onClick={() => setDaConfermare(null)}>
              Cancel
            </Pulsante>
            {conBudgetWbs && <Pulsante onClick={() => void blocca(daConfermare)}>Confirm lock</Pulsante>}
          </div>
        </DialogoModale>
      )}
    </>
  );
}
