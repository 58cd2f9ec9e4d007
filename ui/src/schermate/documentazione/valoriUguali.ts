// Whether the editors' data differ from what was last saved, asked at every
// change: compared field by field instead of as JSON text, so that a key in
// a long body costs a length comparison, not a copy and a scan of the text.

/**
 * Whether two JSON values (records, arrays, strings, numbers, booleans,
 * null) hold the same data, as their JSON texts would: a property holding
 * undefined counts as absent, the order of properties does not count.
 */
export function valoriUguali(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null || Array.isArray(a) !== Array.isArray(b)) return false;
  if (Array.isArray(a)) {
    const altro = b as unknown[];
    return a.length === altro.length && a.every((x, i) => valoriUguali(x, altro[i]));
  }
  const [x, y] = [a as Record<string, unknown>, b as Record<string, unknown>];
  const chiavi = (o: Record<string, unknown>) => Object.keys(o).filter((k) => o[k] !== undefined);
  const [kx, ky] = [chiavi(x), chiavi(y)];
  return kx.length === ky.length && kx.every((k) => valoriUguali(x[k], y[k]));
}
