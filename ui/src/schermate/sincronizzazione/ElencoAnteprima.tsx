// The preview's lines, one per incoming row identity, drawn only where they
// are in view: a pull may bring tens of thousands of rows.
import { useMemo, useRef } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import { Pulsante } from "../../componenti/Pulsante";
import type { AnteprimaPull, Conflitto, RigaAnteprima } from "../../servizi/trasporto/risultati";
import {
  chiaveConflitto,
  chiaveRiga,
  conflittiPerRiga,
  descriviConflitto,
  descriviRiga,
  descriviRigaCheSegue,
  type Lato,
  latoSeguito,
  mostraValore,
} from "./anteprima";

const ALTEZZA_STIMATA = 64;
const ALTEZZA_ELENCO = 480;

interface PropsElenco {
  anteprima: AnteprimaPull;
  escluse: ReadonlySet<string>;
  scelte: ReadonlyMap<string, Lato>;
  onCambiaInclusa(chiave: string): void;
  onScegliLato(chiave: string, lato: Lato): void;
}

function LineaConflitto({ conflitto, scelta, onScegli }: {
  conflitto: Conflitto;
  scelta: Lato | undefined;
  onScegli(lato: Lato): void;
}) {
  return (
    <div className="conflitto-sync">
      <span>{descriviConflitto(conflitto)}</span>
      <Pulsante
        dimensione="sm"
        variante={scelta === "mio" ? "default" : "outline"}
        aria-pressed={scelta === "mio"}
        onClick={() => onScegli("mio")}
      >
        Keep mine
      </Pulsante>
      <Pulsante
        dimensione="sm"
        variante={scelta === "loro" ? "default" : "outline"}
        aria-pressed={scelta === "loro"}
        onClick={() => onScegli("loro")}
      >
        Keep theirs
      </Pulsante>
    </div>
  );
}

// A row that goes with another's deletion: how it is named, and the side taken there.
interface Seguita {
  descrizione: string;
  lato: Lato | undefined;
}

function LineaAnteprima({ riga, conflitti, inclusa, scelte, seguita, onCambiaInclusa, onScegliLato }: {
  riga: RigaAnteprima;
  conflitti: readonly Conflitto[];
  inclusa: boolean;
  scelte: ReadonlyMap<string, Lato>;
  seguita: Seguita | null;
  onCambiaInclusa(): void;
  onScegliLato(chiave: string, lato: Lato): void;
}) {
  const descrizione = descriviRiga(riga);
  const classi = ["riga-anteprima", riga.inConflitto ? "in-conflitto" : "", inclusa ? "" : "esclusa"].join(" ");
  // Deleted only if the deletion it goes with is taken.
  const eliminata = riga.eliminata && (seguita === null || seguita.lato === "loro");
  return (
    <div className={classi}>
      <div className="testata-riga-anteprima">
        {seguita === null && (
          <input
            type="checkbox"
            checked={inclusa}
            aria-label={`Include ${descrizione} in this pull`}
            onChange={onCambiaInclusa}
          />
        )}
        <span className="entita-anteprima">{descrizione}</span>
        {riga.eNuova && <span className="distintivo-sync nuovo">New</span>}
        {eliminata && <span className="distintivo-sync eliminato">Deleted</span>}
        {riga.inConflitto && <span className="distintivo-sync conflitto">Conflict</span>}
        {!inclusa && <span className="distintivo-sync neutro">Excluded</span>}
      </div>
      {seguita !== null && <p className="nota">{descriviRigaCheSegue(seguita.descrizione, seguita.lato)}</p>}
      {!riga.eliminata && riga.campi.length > 0 && (
        <ul className="campi-anteprima">
          {riga.campi.map((c) => (
            <li key={c.campo}>
              {c.campo}: {mostraValore(c.valorePrima)} → {mostraValore(c.valoreDopo)}
            </li>
          ))}
        </ul>
      )}
      {conflitti.length > 0 &&
        (inclusa ? (
          conflitti.map((c) => (
            <LineaConflitto
              key={chiaveConflitto(c)}
              conflitto={c}
              scelta={scelte.get(chiaveConflitto(c))}
              onScegli={(lato) => onScegliLato(chiaveConflitto(c), lato)}
            />
          ))
        ) : (
          <p className="nota">Excluded from this pull — your local value is kept, no need to choose a side.</p>
        ))}
    </div>
  );
}

const NESSUN_CONFLITTO: readonly Conflitto[] = [];

export function ElencoAnteprima({ anteprima, escluse, scelte, onCambiaInclusa, onScegliLato }: PropsElenco) {
  const scorrimento = useRef<HTMLDivElement>(null);
  const perRiga = useMemo(() => conflittiPerRiga(anteprima), [anteprima]);
  const perChiave = useMemo(() => new Map(anteprima.righe.map((r) => [chiaveRiga(r), r])), [anteprima]);
  const seguitaDa = (riga: RigaAnteprima): Seguita | null => {
    if (riga.segue === null) return null;
    const r = perChiave.get(chiaveRiga(riga.segue));
    return {
      descrizione: descriviRiga(r ?? { ...riga.segue, etichetta: "" }),
      lato: latoSeguito(riga.segue, escluse, scelte),
    };
  };
  const virtuale = useVirtualizer({
    count: anteprima.righe.length,
    getScrollElement: () => scorrimento.current,
    estimateSize: () => ALTEZZA_STIMATA,
    initialRect: { width: 0, height: ALTEZZA_ELENCO },
    overscan: 6,
  });
  return (
    <div ref={scorrimento} className="elenco-anteprima" style={{ maxHeight: ALTEZZA_ELENCO }}>
      <div style={{ height: virtuale.getTotalSize(), position: "relative" }}>
        {virtuale.getVirtualItems().map((v) => {
          const riga = anteprima.righe[v.index];
          const chiave = chiaveRiga(riga);
          return (
            <div
              key={chiave}
              data-index={v.index}
              ref={virtuale.measureElement}
              style={{ position: "absolute", top: 0, left: 0, width: "100%", transform: `translateY(${v.start}px)` }}
            >
              <LineaAnteprima
                riga={riga}
                conflitti={perRiga.get(chiave) ?? NESSUN_CONFLITTO}
                inclusa={!escluse.has(chiave)}
                scelte={scelte}
                seguita={seguitaDa(riga)}
                onCambiaInclusa={() => onCambiaInclusa(chiave)}
                onScegliLato={onScegliLato}
              />
            </div>
          );
        })}
      </div>
    </div>
  );
}
