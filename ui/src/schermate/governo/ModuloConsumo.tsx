// The form that records a reserve usage: an amount (days for the time
// buffer, euro otherwise), a date and a note. Used by the cost-governance
// screen, where the kind is chosen, and by each reserve section of the
// buffer-and-reserves screen, where it is fixed.
import { useState, type FormEvent } from "react";
import { CampoData } from "../../componenti/CampoData";
import { CampoNumero } from "../../componenti/CampoNumero";
import { CampoEtichettato } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { leggiCampoNumerico } from "../../servizi/formati/campiNumerici";
import { eseguiAzione } from "../../servizi/trasporto/comandi";
import { rifiutoModulo } from "../../servizi/formati/rifiutoModulo";
import { inGiorni, TIPI_RISERVA } from "./riserve";
import { registraConsumo } from "./chiamate";

const NON_REGISTRATO = "Consumption not recorded";

export function ModuloConsumo({
  percorso,
  tipoFisso,
  onRegistrato,
}: {
  percorso: string;
  /** The kind of every usage of this form; without it the form offers the three. */
  tipoFisso?: string;
  onRegistrato(): void;
}) {
  const [tipo, setTipo] = useState<string>(tipoFisso ?? TIPI_RISERVA[0].tipo);
  const [importo, setImporto] = useState("");
  const [data, setData] = useState("");
  const [nota, setNota] = useState("");
  const id = (campo: string) => `consumo-${tipoFisso ?? "scelto"}-${campo}`;
  const giorni = inGiorni(tipo);
  const etichettaImporto = giorni ? "Days" : "Amount (€)";

  const registra = async (e: FormEvent<HTMLFormElement>) => {
    e.preventDefault();
    const rifiuto = rifiutoModulo(e.currentTarget);
    if (rifiuto !== null) {
      mostraErrore(NON_REGISTRATO, rifiuto);
      return;
    }
    const letto = leggiCampoNumerico(importo, { etichetta: etichettaImporto, seVuoto: 0, minimo: 0, passo: giorni ? "0.5" : "0.01" });
    if (!letto.ok) {
      mostraErrore(NON_REGISTRATO, letto.errore);
      return;
    }
    const argomenti = { tipo, importo: letto.valore, data, nota: nota === "" ? null : nota };
    if (await eseguiAzione(NON_REGISTRATO, () => registraConsumo(percorso, argomenti), "Consumption recorded")) {
      setImporto("");
      setData("");
      setNota("");
      onRegistrato();
    }
  };

  return (
    <form className="modulo-riga" noValidate onSubmit={registra} aria-label="Record consumption">
      {tipoFisso === undefined && (
        <CampoEtichettato etichetta="Reserve" htmlFor={id("tipo")}>
          <select id={id("tipo")} value={tipo} onChange={(e) => setTipo(e.target.value)}>
            {TIPI_RISERVA.map((t) => (
              <option key={t.tipo} value={t.tipo}>
                {t.etichetta}
              </option>
            ))}
          </select>
        </CampoEtichettato>
      )}
      <CampoEtichettato etichetta={etichettaImporto} htmlFor={id("importo")}>
        <CampoNumero id={id("importo")} required value={importo} onChange={(e) => setImporto(e.target.value)} />
      </CampoEtichettato>
      <CampoEtichettato etichetta="Date" htmlFor={id("data")}>
        <CampoData id={id("data")} required value={data} onChange={setData} />
      </CampoEtichettato>
      <CampoEtichettato etichetta="Note" htmlFor={id("nota")}>
        <input id={id("nota")} value={nota} onChange={(e) => setNota(e.target.value)} />
      </CampoEtichettato>
      <Pulsante type="submit">Record consumption</Pulsante>
    </form>
  );
}
