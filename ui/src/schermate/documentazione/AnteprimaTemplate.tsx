// What a template would make: its default title, number prefix + "-001",
// revision "0", with the current letterhead, printed like a document.
import { useMemo } from "react";
import { AnteprimaStampa } from "./AnteprimaStampa";
import { useContestoSegnaposto } from "./contesto";
import { documentazioneStore } from "./documentazioneStore";
import { datiDaTemplate } from "./operazioniModelli";
import type { TemplateDocumento } from "./tipi";

export function AnteprimaTemplate({
  template,
  titolo = "Template preview",
}: {
  template: TemplateDocumento;
  titolo?: string;
}) {
  const carta = documentazioneStore((s) => s.cartaIntestata);
  const contesto = useContestoSegnaposto();
  const { progetto, autore, azienda } = contesto;
  const dati = useMemo(
    () =>
      datiDaTemplate(template, carta, { progetto, autore, azienda }, template.titolo, template.prefissoCodice ? `${template.prefissoCodice}-001` : "", "0"),
    [template, carta, progetto, autore, azienda],
  );
  return <AnteprimaStampa titolo={titolo} dati={dati} contesto={contesto} />;
}
