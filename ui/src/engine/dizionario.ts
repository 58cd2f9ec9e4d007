/**
 * A keyed record without a prototype. Task UIDs, WBS codes and workstream
 * names come from plan files and users, so a key such as "__proto__" or
 * "constructor" must behave like any other text. Key order is the plain
 * object order: canonical integer keys ascending, then the rest by first
 * insertion, which is the order the screens iterate in.
 */
export type Dizionario<T> = Record<string, T>;

export function nuovoDizionario<T>(): Dizionario<T> {
  return Object.create(null) as Dizionario<T>;
}

/** The value under `chiave` only when the record holds it itself. */
export function voce<T>(d: Readonly<Dizionario<T>>, chiave: string): T | undefined {
  return Object.hasOwn(d, chiave) ? d[chiave] : undefined;
}
