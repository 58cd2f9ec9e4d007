// The rows the body shows: the column filters applied, then the sort keys in
// order, ties kept in the order of the data. The table's own row objects are
// not used: built for every row, each with its many methods, they cost more
// memory than the data and delay the first rows of a long list.
import type { ColumnFiltersState, SortingState } from "@tanstack/react-table";
import type { ColonnaDati } from "./tipi";
import { confrontaValori, passaFiltro, valoreColonna } from "./valori";

export function righeMostrate<R>(
  righe: readonly R[],
  colonnaPerId: ReadonlyMap<string, ColonnaDati<R>>,
  filtri: ColumnFiltersState,
  ordinamento: SortingState,
): readonly R[] {
  let mostrate = righe;
  for (const { id, value } of filtri) {
    const colonna = colonnaPerId.get(id);
    const testo = String(value ?? "");
    if (colonna) mostrate = mostrate.filter((r) => passaFiltro(colonna, valoreColonna(colonna, r), testo));
  }
  const chiavi = ordinamento.flatMap(({ id, desc }) => {
    const colonna = colonnaPerId.get(id);
    return colonna ? [{ valori: mostrate.map((r) => valoreColonna(colonna, r)), verso: desc ? -1 : 1 }] : [];
  });
  if (chiavi.length === 0) return mostrate;
  const ordine = mostrate.map((_, i) => i);
  ordine.sort((a, b) => {
    for (const { valori, verso } of chiavi) {
      const va = valori[a];
      const vb = valori[b];
      // Rows without a value go last whichever the direction.
      if (va === undefined || vb === undefined) {
        if (va !== vb) return va === undefined ? 1 : -1;
        continue;
      }
      const c = confrontaValori(va, vb);
      if (c !== 0) return c * verso;
    }
    return a - b;
  });
  return ordine.map((i) => mostrate[i]);
}
