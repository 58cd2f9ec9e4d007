// The Letterhead tab: company, logo, default header and footer, stored at
// every change, beside a sample document printed with them.
import { AiutoSegnaposto } from "./AiutoSegnaposto";
import { AnteprimaTemplate } from "./AnteprimaTemplate";
import { documentazioneStore } from "./documentazioneStore";
import { MODELLI_INCORPORATI } from "./modelliIncorporati";
import { SceltaLogo } from "./SceltaLogo";
import type { TemplateDocumento } from "./tipi";

const ESEMPIO: TemplateDocumento = {
  ...MODELLI_INCORPORATI.find((m) => m.chiave === "builtin:blank")!,
  titolo: "Sample document",
  prefissoCodice: "DOC",
  corpo: "# {{title}}\n\nDocument body…",
};

export function SchedaCartaIntestata() {
  const carta = documentazioneStore((s) => s.cartaIntestata);
  const imposta = documentazioneStore((s) => s.impostaCartaIntestata);
  return (
    <div className="doc-scheda">
      <div className="doc-colonna doc-colonna-larga">
        <p className="tenue">
          The letterhead is yours, not the project's: it is used by every new document, in any project, on this
          computer. Each document keeps its own copy, so changing it here does not rewrite existing documents.
        </p>
        <label className="doc-campo">
          Company
          <input placeholder="e.g. Velmora" value={carta.azienda} onChange={(e) => imposta({ azienda: e.target.value })} />
        </label>
        <div className="doc-campo">
          Logo (PNG or JPEG, max 1 MB)
          <SceltaLogo logo={carta.logoDataUrl} onCambia={(logoDataUrl) => imposta({ logoDataUrl })} />
        </div>
        <label className="doc-campo">
          Default header (markdown; each line is a line)
          <textarea rows={3} value={carta.intestazione} onChange={(e) => imposta({ intestazione: e.target.value })} />
        </label>
        <label className="doc-campo">
          Default footer
          <textarea rows={2} value={carta.piePagina} onChange={(e) => imposta({ piePagina: e.target.value })} />
        </label>
        <AiutoSegnaposto />
        <p className="tenue">Number, revision, status and "Page x of y" are always printed in the right-hand box of the header.</p>
      </div>
      <div className="doc-destra doc-area-sola-anteprima">
        <AnteprimaTemplate template={ESEMPIO} titolo="Letterhead preview" />
      </div>
    </div>
  );
}
