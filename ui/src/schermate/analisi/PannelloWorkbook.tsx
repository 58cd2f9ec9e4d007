// The estimate of the analysis workbook stored in the project, its
// checkpoints measured against it, and its reserves. The panel loads the
// stored inputs itself and runs the engine on them; stored inputs the engine
// refuses (a negative estimate, say) show the engine's message in place of
// the figures, and the rest of the screen stays as it is.
import { memo, useMemo } from "react";
import { IndiceConLuce } from "../../componenti/IndiceConLuce";
import { SchedaCifra, Sezione } from "../../componenti/pezzi";
import { TabellaDati } from "../../componenti/tabella/TabellaDati";
import type { ColonnaDati } from "../../componenti/tabella/tipi";
import { EngineInputError, sintesiWorkbook, type DatiWorkbook, type SintesiWorkbook } from "../../engine";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { formatoData, formatoNumero2, MANCANTE } from "../../servizi/formati/formato";

const fino2 = new Intl.NumberFormat("it-IT", { maximumFractionDigits: 2, useGrouping: "always" });
/** Money with up to two decimals. */
const importo = (v: number | null) => (v === null || !Number.isFinite(v) ? MANCANTE : `${fino2.format(v)} €`);
const percento = (frazione: number) => `${fino2.format(frazione * 100)} %`;

const TITOLO_STIMA = "Workbook EVM — estimate and budget";

type EsitoSintesi = { sintesi: SintesiWorkbook | null } | { rifiuto: string };

function calcola(dati: DatiWorkbook): EsitoSintesi {
  try {
    return { sintesi: sintesiWorkbook(dati) };
  } catch (errore) {
    if (errore instanceof EngineInputError) return { rifiuto: errore.message };
    throw errore;
  }
}

interface RigaStima {
  id: string;
  attivita: string;
  nome: string;
  pert: number;
  sigma: number;
  costoDiretto: number;
}

const COLONNE_STIMA: ColonnaDati<RigaStima>[] = [
  { id: "attivita", header: "ID", size: 90 },
  { id: "nome", header: "Activity", size: 320 },
  { id: "pert", header: "PERT (days)", align: "right", cell: (r) => formatoNumero2(r.pert) },
  { id: "sigma", header: "σ (days)", align: "right", cell: (r) => formatoNumero2(r.sigma) },
  { id: "costoDiretto", header: "Direct cost", align: "right", cell: (r) => importo(r.costoDiretto) },
];

/**
 * One row per estimate row, drawn as they scroll into view: an imported
 * plan's workbook holds a row per task, thousands of them.
 */
function TabellaStima({ sintesi }: { sintesi: SintesiWorkbook }) {
  const righe = useMemo(
    () =>
      sintesi.stima.activities.map(
        (a, i): RigaStima => ({
          id: `${a.id}-${i}`,
          attivita: a.id,
          nome: sintesi.nomi[i],
          pert: a.pert,
          sigma: a.sigma,
          costoDiretto: a.directCost,
        }),
      ),
    [sintesi],
  );
  return (
    <div className="tabella-stima">
      <TabellaDati tableId="dashboard-stima-workbook" columns={COLONNE_STIMA} data={righe} />
    </div>
  );
}

/** Its only input is the path: a new status date or scope leaves it as it is. */
export const PannelloWorkbook = memo(function PannelloWorkbook({ percorso }: { percorso: string }) {
  const workbook = useDatiComando("input_workbook", percorso);
  const esito = useMemo(() => (workbook.dati ? calcola(workbook.dati) : null), [workbook.dati]);
  if (!esito) return null;
  if ("rifiuto" in esito) {
    return (
      <Sezione titolo={TITOLO_STIMA}>
        <p className="luce-rosso" role="alert">
          {esito.rifiuto}
        </p>
      </Sezione>
    );
  }
  return esito.sintesi ? <SintesiDelWorkbook sintesi={esito.sintesi} /> : null;
});

function SintesiDelWorkbook({ sintesi }: { sintesi: SintesiWorkbook }) {
  const { stima, checkpoint, contingenza, riservaGestione } = sintesi;
  const ultimo = checkpoint.at(-1);
  return (
    <>
      <Sezione titolo={TITOLO_STIMA}>
        <div className="schede-cifre">
          <SchedaCifra etichetta={`BAC (${sintesi.etichettaBase})`} valore={importo(sintesi.baseMisura)} />
          <SchedaCifra etichetta="BAC with contingency" valore={importo(stima.bacTotal)} />
          <SchedaCifra etichetta="BAC without contingency" valore={importo(stima.direct + stima.indirect)} />
          <SchedaCifra etichetta="Approved budget" valore={importo(stima.budgetApproved)} nota="BAC + management reserve" />
          <SchedaCifra
            etichetta="Effort"
            valore={`${formatoNumero2(stima.effortDays)} person-days`}
            nota={`project σ ${formatoNumero2(stima.sigmaProject)} days`}
          />
        </div>
        <p>
          Direct: {importo(stima.direct)} · Indirect: {importo(stima.indirect)} · Contingency: {importo(stima.contingency)} ·
          Management reserve: {importo(stima.mgmtReserve)}
        </p>
        <p>
          BAC range ±1σ: {importo(stima.bacRange.low1)} – {importo(stima.bacRange.high1)} (68%) · BAC range ±2σ:{" "}
          {importo(stima.bacRange.low2)} – {importo(stima.bacRange.high2)} (95%)
        </p>
        <TabellaStima sintesi={sintesi} />
      </Sezione>

      <Sezione titolo="Checkpoint monitoring">
        {!ultimo ? (
          <p>No checkpoint in monitoring.</p>
        ) : (
          <>
            <div className="schede-cifre">
              <SchedaCifra etichetta="PV" valore={importo(ultimo.pv)} nota={`as of ${formatoData(ultimo.data)}`} />
              <SchedaCifra etichetta="EV" valore={importo(ultimo.ev)} />
              <SchedaCifra etichetta="AC" valore={importo(ultimo.ac)} />
              <SchedaCifra
                etichetta="CPI"
                valore={<IndiceConLuce valore={ultimo.cpi} luce={ultimo.cpiLight} titoloMancante={ultimo.motivi.join("; ")} />}
              />
              <SchedaCifra
                etichetta="SPI"
                valore={<IndiceConLuce valore={ultimo.spi} luce={ultimo.spiLight} titoloMancante={ultimo.motivi.join("; ")} />}
              />
              <SchedaCifra etichetta="CV / SV" valore={`${importo(ultimo.cv)} / ${importo(ultimo.sv)}`} />
              <SchedaCifra etichetta="EAC" valore={importo(ultimo.eac)} nota={`optimistic ${importo(ultimo.eacOttimistica)}`} />
              <SchedaCifra etichetta="VAC" valore={importo(ultimo.vac)} />
              <SchedaCifra etichetta="TCPI" valore={formatoNumero2(ultimo.tcpi)} nota="efficiency required on the remainder" />
              <SchedaCifra etichetta="ETC" valore={importo(ultimo.etc)} />
            </div>
            <table className="semplice" aria-label="Workbook checkpoints">
              <thead>
                <tr>
                  {["Date", "% plan.", "% actual", "PV", "EV", "AC", "CPI", "SPI", "EAC", "VAC", "TCPI"].map((t) => (
                    <th key={t}>{t}</th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {checkpoint.map((c, i) => (
                  <tr key={`${c.data}-${i}`}>
                    <td>{formatoData(c.data)}</td>
                    <td className="destra">{percento(c.pctPianificato)}</td>
                    <td className="destra">{percento(c.pctReale)}</td>
                    <td className="destra">{importo(c.pv)}</td>
                    <td className="destra">{importo(c.ev)}</td>
                    <td className="destra">{importo(c.ac)}</td>
                    <td className="destra">{formatoNumero2(c.cpi)}</td>
                    <td className="destra">{formatoNumero2(c.spi)}</td>
                    <td className="destra">{importo(c.eac)}</td>
                    <td className="destra">{importo(c.vac)}</td>
                    <td className="destra">{formatoNumero2(c.tcpi)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </>
        )}
      </Sezione>

      <Sezione titolo="Reserves">
        <div className="schede-cifre">
          <SchedaCifra etichetta="Budgeted contingency" valore={importo(stima.contingency)} />
          <SchedaCifra etichetta="Allocated contingency" valore={importo(contingenza.allocatedTotal)} nota="sum per risk" />
          <SchedaCifra
            etichetta="Used contingency"
            valore={importo(contingenza.used)}
            nota={`remaining ${importo(contingenza.residual)}`}
          />
          <SchedaCifra etichetta="Management reserve" valore={importo(riservaGestione.residual)} nota="available" />
        </div>
        {sintesi.avvisi.length > 0 && (
          <ul className="elenco-giallo">
            {sintesi.avvisi.map((a, i) => (
              <li key={i}>{a}</li>
            ))}
          </ul>
        )}
      </Sezione>
    </>
  );
}
