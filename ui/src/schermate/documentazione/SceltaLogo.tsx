// A logo box: shows the image, opens a PNG or JPEG file choice and takes a
// file only when its bytes are one (see logo.ts); "Remove logo" clears it.
import { useRef } from "react";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { dataUrlImmagineValida, leggiLogo } from "./logo";

export function SceltaLogo({ logo, onCambia }: { logo: string | null; onCambia(logo: string | null): void }) {
  const scelta = useRef<HTMLInputElement>(null);

  const leggi = async (file: File | undefined) => {
    if (!file) return;
    try {
      const esito = await leggiLogo(file);
      if ("errore" in esito) mostraErrore("Logo not loaded", esito.errore);
      else onCambia(esito.dataUrl);
    } catch (errore) {
      mostraErrore("Logo not loaded", errore);
    }
  };

  return (
    <div className="doc-logo">
      <button
        type="button"
        className="doc-logo-riquadro"
        title="Choose a PNG or JPEG image (max 1 MB)"
        aria-label="Choose a PNG or JPEG image (max 1 MB)"
        onClick={() => scelta.current?.click()}
      >
        {logo && dataUrlImmagineValida(logo) ? <img src={logo} alt="Logo" /> : <span className="tenue">Logo</span>}
      </button>
      <input
        ref={scelta}
        type="file"
        accept="image/png,image/jpeg"
        hidden
        data-testid="scelta-logo"
        onChange={(e) => {
          void leggi(e.target.files?.[0]);
          e.target.value = "";
        }}
      />
      {logo && (
        <Pulsante variante="outline" dimensione="sm" onClick={() => onCambia(null)}>
          Remove logo
        </Pulsante>
      )}
    </div>
  );
}
