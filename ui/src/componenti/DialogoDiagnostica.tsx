// Diagnostics: the application version and, with a project open, its size
// (tasks, WBS nodes, status snapshots). Opened from Help → Diagnostics….
import * as Dialog from "@radix-ui/react-dialog";
import { useEffect, useState } from "react";
import { statoLayout } from "../servizi/stato/statoLayout";
import { statoProgetto } from "../servizi/stato/statoProgetto";
import { IconaChiudi } from "./icone";
import { Pulsante } from "./Pulsante";
import { versioneApp } from "../servizi/trasporto/applicazione";
import { dashboard, snapshotElenco, wbsElenco } from "./chiamate";

interface Dimensioni {
  task: number;
  nodiWbs: number;
  snapshot: number;
}

function ContenutoDiagnostica({ percorso }: { percorso: string | null }) {
  const [versione, setVersione] = useState<string | null>(null);
  const [dimensioni, setDimensioni] = useState<Dimensioni | null>(null);

  useEffect(() => {
    let valida = true;
    versioneApp().then(
      (v) => valida && setVersione(v),
      () => valida && setVersione("—"),
    );
    if (percorso !== null) {
      // A failure of any of the three leaves the dialog on "Loading…".
      Promise.all([
        dashboard(percorso),
        wbsElenco(percorso),
        snapshotElenco(percorso),
      ]).then(
        ([cifre, wbs, snapshot]) =>
          valida && setDimensioni({ task: cifre.taskTotali, nodiWbs: wbs.length, snapshot: snapshot.length }),
        () => {},
      );
    }
    return () => {
      valida = false;
    };
  }, [percorso]);

  if (versione === null || (percorso !== null && dimensioni === null)) return <p>Loading…</p>;
  return (
    <dl className="diagnostica">
      <dt>App version</dt>
      <dd>{versione}</dd>
      {dimensioni === null ? (
        <p>Open a project to see its size.</p>
      ) : (
        <>
          {/* The dashboard counts the work: summary tasks are left out. */}
          <dt>Tasks (without summaries)</dt>
          <dd>{dimensioni.task}</dd>
          <dt>WBS nodes</dt>
          <dd>{dimensioni.nodiWbs}</dd>
          <dt>Status snapshots</dt>
          <dd>{dimensioni.snapshot}</dd>
        </>
      )}
    </dl>
  );
}

export function DialogoDiagnostica() {
  const aperto = statoLayout((s) => s.diagnosticsDialogOpen);
  const setAperto = statoLayout((s) => s.setDiagnosticsDialogOpen);
  const percorso = statoProgetto((s) => s.percorso);
  return (
    <Dialog.Root open={aperto} onOpenChange={setAperto}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialogo-velo" />
        <Dialog.Content className="dialogo" aria-describedby={undefined}>
          <Dialog.Title className="dialogo-titolo">Diagnostics</Dialog.Title>
          <Dialog.Close asChild>
            <Pulsante variante="ghost" dimensione="icon" className="dialogo-chiudi" aria-label="Close" title="Close">
              <IconaChiudi />
            </Pulsante>
          </Dialog.Close>
          {aperto && <ContenutoDiagnostica percorso={percorso} />}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
