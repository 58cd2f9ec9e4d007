// The manual's text: the contents, built from the chapter headings, then
// the chapters in the order of their file names.

export const capitoli = Object.entries(
  import.meta.glob<string>("./capitoli/*.md", { query: "?raw", import: "default", eager: true }),
)
  .sort(([a], [b]) => a.localeCompare(b))
  .map(([, testo]) => testo.trim());

/** The "N. Title" of each chapter's first "## " line. */
export const titoliCapitoli = capitoli.map((testo) => /^## (.+)$/m.exec(testo)?.[1] ?? "");

const indice = titoliCapitoli
  .map((titolo) => {
    const [, numero, nome] = /^(\d+)\. (.+)$/.exec(titolo) ?? [];
    return `${numero}. [${nome}](#capitolo-${numero})`;
  })
  .join("\n");

export const manuale = ["# Orvanta user guide", "## Contents", indice, ...capitoli].join("\n\n");
