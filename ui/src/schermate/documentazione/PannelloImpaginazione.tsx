// The layout of one document: its logo, header, footer and signature rows.
import { Pulsante } from "../../componenti/Pulsante";
import { AiutoSegnaposto } from "./AiutoSegnaposto";
import { documentazioneStore } from "./documentazioneStore";
import { EditorFirme } from "./EditorFirme";
import { SceltaLogo } from "./SceltaLogo";
import type { DatiDocumentoEditor } from "./tipi";

export function PannelloImpaginazione({
  dati,
  onCambia,
}: {
  dati: DatiDocumentoEditor;
  /** The fields changed, applied to the data as they are then. */
  onCambia(modifiche: Partial<DatiDocumentoEditor>): void;
}) {
  const carta = documentazioneStore((s) => s.cartaIntestata);
  const campo = <K extends keyof DatiDocumentoEditor>(k: K, v: DatiDocumentoEditor[K]) => onCambia({ [k]: v });
  return (
    <section className="doc-impaginazione" aria-label="Layout">
      <div className="doc-impaginazione-logo">
        <SceltaLogo logo={dati.logoDataUrl} onCambia={(logo) => campo("logoDataUrl", logo)} />
        <label className="campo-spunta">
          <input type="checkbox" checked={dati.showLogo} onChange={(e) => campo("showLogo", e.target.checked)} />
          Show logo in the header
        </label>
        {carta.logoDataUrl !== null && carta.logoDataUrl !== dati.logoDataUrl && (
          <Pulsante variante="outline" dimensione="sm" onClick={() => campo("logoDataUrl", carta.logoDataUrl)}>
            Use letterhead logo
          </Pulsante>
        )}
      </div>
      <label className="doc-campo">
        Header (markdown; each line is a line)
        <textarea rows={3} value={dati.headerText} onChange={(e) => campo("headerText", e.target.value)} />
      </label>
      <label className="doc-campo">
        Footer
        <textarea rows={2} value={dati.footerText} onChange={(e) => campo("footerText", e.target.value)} />
      </label>
      <Pulsante
        variante="outline"
        dimensione="sm"
        onClick={() => onCambia({ headerText: carta.intestazione, footerText: carta.piePagina })}
      >
        Reset header and footer to the letterhead
      </Pulsante>
      <AiutoSegnaposto />
      <EditorFirme
        firme={dati.signatures}
        posizione={dati.signaturesPosition}
        onCambia={(signatures, signaturesPosition) => onCambia({ signatures, signaturesPosition })}
      />
    </section>
  );
}
