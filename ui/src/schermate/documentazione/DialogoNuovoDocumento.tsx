// "New document": a template, the title, number and revision; the rest comes
// from the template and the letterhead.
import { useState } from "react";
import { DialogoModale } from "../../componenti/DialogoModale";
import { Pulsante } from "../../componenti/Pulsante";
import { avvisa, mostraErrore } from "../../servizi/stato/avvisi";
import type { RigaDocumento } from "../../servizi/trasporto/risultati";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { versioneDati } from "../../servizi/stato/versioneDati";
import { useContestoSegnaposto } from "./contesto";
import { documentazioneStore, tuttiITemplate } from "./documentazioneStore";
import { datiDaTemplate, prossimoNumeroDocumento } from "./operazioniModelli";
import { SceltaTemplate } from "./SceltaTemplate";
import type { TemplateDocumento } from "./tipi";
import { documentoCrea } from "./chiamate";

export function DialogoNuovoDocumento({
  percorso,
  documenti,
  onCreato,
  onChiudi,
}: {
  percorso: string;
  documenti: readonly RigaDocumento[];
  onCreato(id: number): void;
  onChiudi(): void;
}) {
  const personali = documentazioneStore((s) => s.templatePersonali);
  const carta = documentazioneStore((s) => s.cartaIntestata);
  const attoreId = statoProgetto((s) => s.attoreId);
  const contesto = useContestoSegnaposto();
  const template = tuttiITemplate(personali);
  const [scelto, setScelto] = useState<TemplateDocumento>(template[0]);
  const [titolo, setTitolo] = useState(scelto.titolo);
  const [numero, setNumero] = useState(() => prossimoNumeroDocumento(scelto.prefissoCodice, documenti));
  const [revisione, setRevisione] = useState("0");
  const [invio, setInvio] = useState(false);

  const scegli = (t: TemplateDocumento) => {
    setScelto(t);
    setTitolo(t.titolo);
    setNumero(prossimoNumeroDocumento(t.prefissoCodice, documenti));
  };

  const crea = async () => {
    setInvio(true);
    try {
      const dati = datiDaTemplate(scelto, carta, contesto, titolo, numero, revisione);
      const id = await documentoCrea(percorso, { attoreId, dati });
      avvisa("Document created");
      versioneDati.getState().aggiorna();
      onCreato(id);
    } catch (errore) {
      mostraErrore("Document not created", errore);
    } finally {
      setInvio(false);
    }
  };

  return (
    <DialogoModale titolo="New document" onChiudi={onChiudi}>
      <form
        className="doc-modulo"
        onSubmit={(e) => {
          e.preventDefault();
          if (titolo.trim() !== "") void crea();
        }}
      >
        <SceltaTemplate template={template} personali={personali} scelto={scelto} onScegli={scegli} />
        <label className="doc-campo">
          Title
          <input autoFocus value={titolo} onChange={(e) => setTitolo(e.target.value)} />
        </label>
        <label className="doc-campo">
          Document number
          <input placeholder="e.g. FAT-001" value={numero} onChange={(e) => setNumero(e.target.value)} />
        </label>
        <label className="doc-campo">
          Revision
          <input value={revisione} onChange={(e) => setRevisione(e.target.value)} />
        </label>
        <p className="tenue">
          Logo, header and footer come from the letterhead ({carta.azienda || "company name not set"}); you can change
          them per document afterwards.
        </p>
        <div className="dialogo-pulsanti">
          <Pulsante type="button" variante="outline" onClick={onChiudi}>
            Cancel
          </Pulsante>
          <Pulsante type="submit" disabled={titolo.trim() === "" || invio}>
            Create
          </Pulsante>
        </div>
      </form>
    </DialogoModale>
  );
}
