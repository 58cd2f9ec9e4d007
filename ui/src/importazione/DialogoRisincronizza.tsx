// The re-sync dialog as the shell mounts it: shown while the layout's flag
// is set, its code loaded the first time it opens.
import { lazy, Suspense } from "react";
import { statoLayout } from "../servizi/stato/statoLayout";

const Risincronizzazione = lazy(async () => ({ default: (await import("./Risincronizzazione")).Risincronizzazione }));

export function DialogoRisincronizza() {
  const aperto = statoLayout((s) => s.resyncDialogOpen);
  return aperto ? (
    <Suspense fallback={null}>
      <Risincronizzazione />
    </Suspense>
  ) : null;
}
