// My templates to and from a JSON file: written by the back end as bytes
// (salva_binario) and read back as text (leggi_testo). Files from other
// editors may open with a byte-order mark and use CRLF line ends.
import { avvisa, mostraErrore } from "../../servizi/stato/avvisi";
import { base64DaTesto } from "../../servizi/formati/base64";
import { dialogoApri, dialogoSalva } from "../../servizi/trasporto/dialoghi";
import { documentazioneStore } from "./documentazioneStore";
import type { TemplateDocumento } from "./tipi";
import { leggiTesto, salvaBinario } from "../../servizi/trasporto/applicazione";

export const FORMATO_FILE_TEMPLATE = "orvanta.document-templates";
export const NOME_FILE_TEMPLATE = "orvanta-templates.json";
const FILTRO_JSON = [{ nome: "JSON", estensioni: ["json"] }];

export interface FileTemplate {
  formato: typeof FORMATO_FILE_TEMPLATE;
  versione: 1;
  template: TemplateDocumento[];
}

export function testoFileTemplate(template: readonly TemplateDocumento[]): string {
  const file: FileTemplate = { formato: FORMATO_FILE_TEMPLATE, versione: 1, template: [...template] };
  return JSON.stringify(file, null, 2);
}

/** The file's template elements, unchecked; any version of the format is read alike. */
export function elementiFileTemplate(testo: string): unknown[] {
  const radice = JSON.parse(testo.replace(/^\uFEFF/, "")) as unknown;
  const r = radice as Partial<Record<string, unknown>> | null;
  if (typeof r !== "object" || r === null || r.formato !== FORMATO_FILE_TEMPLATE || !Array.isArray(r.template))
    throw new Error("not an Orvanta template file");
  return r.template;
}

export async function esportaTemplate(): Promise<void> {
  const template = documentazioneStore.getState().templatePersonali;
  if (template.length === 0) {
    avvisa("Nothing to export", "My templates is empty.");
    return;
  }
  const percorso = await dialogoSalva({ titolo: "Export my templates", percorsoPredefinito: NOME_FILE_TEMPLATE, filtri: FILTRO_JSON });
  if (!percorso) return;
  try {
    await salvaBinario({ percorso, base64: base64DaTesto(testoFileTemplate(template)) });
    avvisa(`${template.length} template(s) exported`, percorso);
  } catch (e) {
    mostraErrore("Export failed", e);
  }
}

export async function importaTemplateDaFile(): Promise<void> {
  const percorso = await dialogoApri({ titolo: "Import templates", filtri: FILTRO_JSON });
  if (!percorso) return;
  let elementi: unknown[];
  try {
    elementi = elementiFileTemplate(await leggiTesto({ percorso }));
  } catch (e) {
    mostraErrore("Import failed", e);
    return;
  }
  avvisa(`${documentazioneStore.getState().importaTemplate(elementi)} template(s) imported`);
}
