// The import wizard as the shell mounts it: shown while the layout's flag
// is set, its code loaded the first time it opens.
import { lazy, Suspense } from "react";
import { statoLayout } from "../servizi/stato/statoLayout";

const ProceduraImport = lazy(async () => ({ default: (await import("./ProceduraImport")).ProceduraImport }));

export function DialogoImportaPiano() {
  const aperto = statoLayout((s) => s.importWizardOpen);
  return aperto ? (
    <Suspense fallback={null}>
      <ProceduraImport />
    </Suspense>
  ) : null;
}
