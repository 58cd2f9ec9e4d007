// The user's templates and letterhead: kept on this computer in the page's
// local storage, shared by every project and never synchronised.
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { archivioStato } from "../../servizi/stato/archivioLocale";
import { MODELLI_INCORPORATI } from "./modelliIncorporati";
import { nuovaChiavePersonale } from "./operazioniModelli";
import { templateValido } from "./templateValido";
import type { CartaIntestata, TemplateDocumento } from "./tipi";

export const CHIAVE_DOCUMENTAZIONE = "orvanta.documentazione";

export const CARTA_PREDEFINITA: CartaIntestata = {
  azienda: "",
  logoDataUrl: null,
  intestazione: "**{{company}}**\n{{title}}",
  piePagina: "{{company}} — Confidential. Uncontrolled when printed.",
};

interface DocumentazionePersistita {
  cartaIntestata: CartaIntestata;
  templatePersonali: TemplateDocumento[];
}

export interface StatoDocumentazione extends DocumentazionePersistita {
  impostaCartaIntestata(campi: Partial<CartaIntestata>): void;
  salvaTemplate(template: TemplateDocumento): void;
  eliminaTemplate(chiave: string): void;
  /** Adds the valid templates of `elementi`; how many were taken. */
  importaTemplate(elementi: readonly unknown[]): number;
}

const confronto = new Intl.Collator(undefined);
const ordinati = (t: TemplateDocumento[]) => [...t].sort((a, b) => confronto.compare(a.nome, b.nome));

/** `elenco` with `nuovi` in place of the personal templates of the same keys, sorted by name. */
function conSostituiti(elenco: readonly TemplateDocumento[], nuovi: readonly TemplateDocumento[]): TemplateDocumento[] {
  const chiavi = new Set(nuovi.map((t) => t.chiave));
  return ordinati([...elenco.filter((t) => !chiavi.has(t.chiave)), ...nuovi]);
}

function cartaLetta(valore: unknown): CartaIntestata | undefined {
  if (typeof valore !== "object" || valore === null) return undefined;
  const c = valore as Record<string, unknown>;
  const t = (v: unknown) => typeof v === "string";
  if (!t(c.azienda) || !t(c.intestazione) || !t(c.piePagina) || !(c.logoDataUrl === null || t(c.logoDataUrl)))
    return undefined;
  return { azienda: c.azienda, intestazione: c.intestazione, piePagina: c.piePagina, logoDataUrl: c.logoDataUrl } as CartaIntestata;
}

/** What the storage held, each top-level value replacing its default when it reads well. */
function statoLetto(salvato: unknown): Partial<DocumentazionePersistita> {
  const s = (salvato ?? {}) as Record<string, unknown>;
  const letto: Partial<DocumentazionePersistita> = {};
  const carta = cartaLetta(s.cartaIntestata);
  if (carta) letto.cartaIntestata = carta;
  if (Array.isArray(s.templatePersonali))
    letto.templatePersonali = ordinati(
      s.templatePersonali.map(templateValido).filter((t): t is TemplateDocumento => t !== null),
    );
  return letto;
}

export const documentazioneStore = create<StatoDocumentazione>()(
  persist(
    (set, get) => ({
      cartaIntestata: CARTA_PREDEFINITA,
      templatePersonali: [],
      impostaCartaIntestata: (campi) => set({ cartaIntestata: { ...get().cartaIntestata, ...campi } }),
      salvaTemplate: (template) => set({ templatePersonali: conSostituiti(get().templatePersonali, [template]) }),
      eliminaTemplate: (chiave) => set({ templatePersonali: get().templatePersonali.filter((t) => t.chiave !== chiave) }),
      importaTemplate: (elementi) => {
        // An exported built-in comes back as a personal template: it never shadows the built-in.
        const presi = elementi
          .map(templateValido)
          .filter((t): t is TemplateDocumento => t !== null)
          .map((t) => (t.chiave.startsWith("user:") ? t : { ...t, chiave: nuovaChiavePersonale() }));
        set({ templatePersonali: conSostituiti(get().templatePersonali, presi) });
        return presi.length;
      },
    }),
    {
      name: CHIAVE_DOCUMENTAZIONE,
      version: 0,
      storage: archivioStato<DocumentazionePersistita>(),
      partialize: ({ cartaIntestata, templatePersonali }) => ({ cartaIntestata, templatePersonali }),
      merge: (salvato, attuale) => ({ ...attuale, ...statoLetto(salvato) }),
    },
  ),
);

/** Every template offered: the built-ins in their order, then the personal ones. */
export function tuttiITemplate(personali: readonly TemplateDocumento[]): TemplateDocumento[] {
  return [...MODELLI_INCORPORATI, ...personali];
}
