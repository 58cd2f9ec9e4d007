// The file name proposed for an exported document: number, title and
// revision, with what file systems refuse turned into underscores.

export function nomeFileEsportazione(testo: string): string {
  const nome = testo
    .replace(/[\\/:*?"<>|]+/g, "_")
    .replace(/\s+/g, " ")
    .trim();
  return nome === "" ? "document" : nome;
}

export function nomeProposto(dati: { docCode: string | null; title: string; revision: string }): string {
  const parti = [dati.docCode ?? "", dati.title, dati.revision === "" ? "" : `Rev${dati.revision}`].filter((p) => p !== "");
  return nomeFileEsportazione(parti.join("_"));
}
