// The "Import result" dialog as the shell mounts it: shown while the import
// store is open, its code loaded the first time it opens.
import { lazy, Suspense } from "react";
import { statoImportWorkbook } from "./statoImportWorkbook";

const RisultatoImportWorkbook = lazy(async () => ({
  default: (await import("./RisultatoImportWorkbook")).RisultatoImportWorkbook,
}));

export function DialogoImportaWorkbook() {
  const aperto = statoImportWorkbook((s) => s.aperto);
  return aperto ? (
    <Suspense fallback={null}>
      <RisultatoImportWorkbook />
    </Suspense>
  ) : null;
}
