// The context bar: the status date, the scope, the baseline and the
// earned-value base that analysis screens read from the project store.
// Until a list has loaded, its menu shows as for an empty list.
// In a narrow window (shell.css) the four choices fold into one button that
// sums them up and opens them in a popover, so the bar keeps to one line.
import * as Menu from "@radix-ui/react-dropdown-menu";
import * as Popover from "@radix-ui/react-popover";
import { type ReactNode, useEffect } from "react";
import { Suggerimento } from "../componenti/Suggerimento";
import { useDatiComando } from "../servizi/trasporto/datiComando";
import type { StatoSnapshot, VoceBaseline } from "../servizi/trasporto/risultati";
import type { BaseEv as BaseEvModo } from "../servizi/stato/statoProgetto";
import { statoProgetto } from "../servizi/stato/statoProgetto";
import { IconaSpunta } from "./icone";

const ETICHETTE_STATO: Record<StatoSnapshot, string> = { bozza: "Draft", provvisorio: "Provisional", finale: "Final" };

const TESTO_BASE_EV =
  "Toggles whether the workbook-derived EVM view (below the dashboard's native figures) bases its BAC on the direct WBS budget alone or includes the baseline's contingency reserve.";

const ETICHETTE_BASE_EV: Record<BaseEvModo, string> = {
  bac_con_contingency: "with contingency",
  bac_senza_contingency: "without contingency",
};

const ULTIMO = "ultimo";
const TUTTO = "tutto";

function Tendina({
  etichetta,
  valore,
  scelto,
  onScegli,
  children,
}: {
  etichetta: string;
  valore: string;
  scelto: string;
  onScegli(v: string): void;
  children: ReactNode;
}) {
  return (
    <Menu.Root>
      <Menu.Trigger className="contesto-tendina" aria-label={`${etichetta}: ${valore}`}>
        <span className="contesto-etichetta">{etichetta}</span>
        <span className="contesto-valore">{valore}</span>
      </Menu.Trigger>
      <Menu.Portal>
        <Menu.Content className="sovrapposto menu-tendina" align="start" sideOffset={4}>
          <Menu.RadioGroup value={scelto} onValueChange={onScegli}>
            {children}
          </Menu.RadioGroup>
        </Menu.Content>
      </Menu.Portal>
    </Menu.Root>
  );
}

function Voce({ valore, children }: { valore: string; children: ReactNode }) {
  return (
    <Menu.RadioItem value={valore} className="voce-menu">
      <span className="voce-spunta">
        <Menu.ItemIndicator>
          <IconaSpunta dimensione={13} />
        </Menu.ItemIndicator>
      </span>
      <span className="voce-etichetta">{children}</span>
    </Menu.RadioItem>
  );
}

const RigaVuota = ({ children }: { children: ReactNode }) => <div className="voce-vuota">{children}</div>;

function DataDiStato({ percorso }: { percorso: string }) {
  const { dati } = useDatiComando("snapshot_elenco", percorso);
  const statusDate = statoProgetto((s) => s.statusDate);
  const stato = statoProgetto((s) => s.statusDateState);
  const snapshotId = statoProgetto((s) => s.snapshotId);
  const setSnapshot = statoProgetto((s) => s.setSnapshot);
  const elenco = dati ?? [];

  // The list reloads with the data: "Latest" then shows the newest
  // snapshot's date and state, and a chosen snapshot its state as it is now.
  useEffect(() => {
    const mostrato = snapshotId === null ? dati?.[0] : dati?.find((s) => s.id === snapshotId);
    if (mostrato && (mostrato.statusDate !== statusDate || mostrato.state !== stato))
      setSnapshot(snapshotId, mostrato.statusDate, mostrato.state);
  }, [dati, snapshotId, statusDate, stato, setSnapshot]);

  const scegli = (valore: string) => {
    if (valore === ULTIMO) {
      const ultimo = elenco[0];
      if (ultimo) setSnapshot(null, ultimo.statusDate, ultimo.state);
      else setSnapshot(null, "—");
      return;
    }
    const scelto = elenco.find((s) => String(s.id) === valore);
    if (scelto) setSnapshot(scelto.id, scelto.statusDate, scelto.state);
  };

  return (
    <div className="contesto-voce">
      <Tendina
        etichetta="Status date"
        valore={statusDate}
        scelto={snapshotId === null ? ULTIMO : String(snapshotId)}
        onScegli={scegli}
      >
        <Voce valore={ULTIMO}>Latest</Voce>
        {elenco.map((s) => (
          <Voce key={s.id} valore={String(s.id)}>
            {s.label ? `${s.statusDate} — ${s.label}` : s.statusDate}
          </Voce>
        ))}
        {elenco.length === 0 && <RigaVuota>No status date yet.</RigaVuota>}
      </Tendina>
      <span className={`distintivo stato-${stato}`}>{ETICHETTE_STATO[stato]}</span>
    </div>
  );
}

function Ambito({ percorso }: { percorso: string }) {
  const { dati } = useDatiComando("perimetri_elenco", percorso);
  const perimetro = statoProgetto((s) => s.perimetro);
  const scopeId = statoProgetto((s) => s.scopeId);
  const setScope = statoProgetto((s) => s.setScope);
  const elenco = dati ?? [];

  const scegli = (valore: string) => {
    if (valore === TUTTO) return setScope(null, "Whole project");
    const scelto = elenco.find((p) => String(p.id) === valore);
    if (scelto) setScope(scelto.id, scelto.nome);
  };

  return (
    <Tendina etichetta="Scope" valore={perimetro} scelto={scopeId === null ? TUTTO : String(scopeId)} onScegli={scegli}>
      <Voce valore={TUTTO}>Whole project</Voce>
      {elenco.map((p) => (
        <Voce key={p.id} valore={String(p.id)}>
          {p.nome}
        </Voce>
      ))}
    </Tendina>
  );
}

/**
 * The project's baselines not archived, and the name to show for the chosen
 * one: the stored default names a baseline the project may not have, and a
 * project without any shows "None" rather than a name that leads nowhere.
 */
function baselineMostrata(dati: ElencoBaseline, scelta: string) {
  const attive = (dati ?? []).filter((b) => !b.archiviata);
  return { attive, nome: dati != null && attive.length === 0 ? "None" : scelta };
}

/** The baselines as read, or null before the answer. */
type ElencoBaseline = VoceBaseline[] | null;

function Baseline({ dati }: { dati: ElencoBaseline }) {
  const { attive, nome } = baselineMostrata(dati, statoProgetto((s) => s.baseline));
  const baselineId = statoProgetto((s) => s.baselineId);
  const setBaseline = statoProgetto((s) => s.setBaseline);

  const scegli = (valore: string) => {
    const scelta = attive.find((b) => String(b.id) === valore);
    if (scelta) setBaseline(scelta.id, scelta.nome);
  };

  return (
    <Tendina etichetta="Baseline" valore={nome} scelto={baselineId === null ? "" : String(baselineId)} onScegli={scegli}>
      {attive.map((b) => (
        <Voce key={b.id} valore={String(b.id)}>
          {b.bloccata ? `${b.nome} 🔒` : b.nome}
        </Voce>
      ))}
      {/* Only an empty answer (or none yet): archived baselines leave the menu empty and silent. */}
      {(dati ?? []).length === 0 && <RigaVuota>No baseline yet.</RigaVuota>}
    </Tendina>
  );
}

function BaseEv() {
  const modo = statoProgetto((s) => s.evBaseMode);
  const setEvBaseMode = statoProgetto((s) => s.setEvBaseMode);
  return (
    <Suggerimento testo={TESTO_BASE_EV}>
      <button
        type="button"
        className="contesto-tendina"
        onClick={() => setEvBaseMode(modo === "bac_con_contingency" ? "bac_senza_contingency" : "bac_con_contingency")}
      >
        Base EV: {ETICHETTE_BASE_EV[modo]}
      </button>
    </Suggerimento>
  );
}

function Scelte({ percorso, baseline }: { percorso: string; baseline: ElencoBaseline }) {
  return (
    <>
      <DataDiStato percorso={percorso} />
      <Ambito percorso={percorso} />
      <Baseline dati={baseline} />
      <BaseEv />
    </>
  );
}

/** The four choices summed up on one button; they open in a popover. */
function ContestoCompatto({ percorso, baselineElenco }: { percorso: string; baselineElenco: ElencoBaseline }) {
  const statusDate = statoProgetto((s) => s.statusDate);
  const stato = statoProgetto((s) => s.statusDateState);
  const perimetro = statoProgetto((s) => s.perimetro);
  const baseline = baselineMostrata(baselineElenco, statoProgetto((s) => s.baseline)).nome;
  const modo = statoProgetto((s) => s.evBaseMode);
  return (
    <Popover.Root>
      <Popover.Trigger className="contesto-tendina contesto-compatto">
        <span className="contesto-etichetta">Context</span>
        <span className="contesto-valore">
          {`${statusDate} (${ETICHETTE_STATO[stato]}) · ${perimetro} · ${baseline} · EV ${ETICHETTE_BASE_EV[modo]}`}
        </span>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="sovrapposto contesto-riquadro" align="start" sideOffset={4} aria-label="Context">
          <Scelte percorso={percorso} baseline={baselineElenco} />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}

export function BarraContesto({ percorso }: { percorso: string }) {
  // One read of the baselines serves the bar, its compact summary and its popover.
  const { dati: baseline } = useDatiComando("baseline_elenco", percorso);
  return (
    <div className="barra-contesto" role="toolbar" aria-label="Context">
      <div className="contesto-scelte">
        <Scelte percorso={percorso} baseline={baseline} />
      </div>
      <ContestoCompatto percorso={percorso} baselineElenco={baseline} />
    </div>
  );
}
