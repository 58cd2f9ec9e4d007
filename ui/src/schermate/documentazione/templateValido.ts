// What a template read from outside (an imported file, the local storage)
// must be to be kept: every field it has of its kind, the required ones
// present. A `firme: [null]` or a numeric title would break the preview and
// document creation later, so such an element is not taken at all.
import type { Firma, TemplateDocumento } from "./tipi";

const testo = (v: unknown): v is string => typeof v === "string";

function firmaLetta(riga: unknown): Firma | null {
  if (Array.isArray(riga)) return riga.length === 3 && riga.every(testo) ? { role: riga[0], name: riga[1], date: riga[2] } : null;
  if (typeof riga !== "object" || riga === null) return null;
  const { role, name = "", date = "" } = riga as Record<string, unknown>;
  return testo(role) && testo(name) && testo(date) ? { role, name, date } : null;
}

/** The template with its known fields only, or null when any is missing or of another kind. */
export function templateValido(elemento: unknown): TemplateDocumento | null {
  if (typeof elemento !== "object" || elemento === null || Array.isArray(elemento)) return null;
  const e = elemento as Record<string, unknown>;
  const { chiave, nome, categoria, corpo, posizioneFirme, firme } = e;
  if (!testo(chiave) || !testo(nome) || nome.trim() === "" || !testo(categoria) || !testo(corpo)) return null;
  if (posizioneFirme !== "start" && posizioneFirme !== "end") return null;
  if (!Array.isArray(firme)) return null;
  const righe = firme.map(firmaLetta);
  if (righe.some((f) => f === null)) return null;
  const facoltativi = ["descrizione", "titolo", "prefissoCodice", "intestazione", "piePagina"] as const;
  if (facoltativi.some((k) => e[k] !== undefined && !testo(e[k]))) return null;
  const t: TemplateDocumento = {
    chiave,
    nome,
    categoria,
    descrizione: (e.descrizione as string | undefined) ?? "",
    titolo: (e.titolo as string | undefined) ?? "",
    prefissoCodice: (e.prefissoCodice as string | undefined) ?? "",
    posizioneFirme,
    firme: righe as Firma[],
    corpo,
  };
  if (testo(e.intestazione)) t.intestazione = e.intestazione;
  if (testo(e.piePagina)) t.piePagina = e.piePagina;
  return t;
}
