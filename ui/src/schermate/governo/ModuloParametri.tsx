// The reserve parameters form: an empty field keeps the stored value, a
// percentage must be a whole number from 0 to 100, and the time buffer is
// days in steps of half a day.
import { useState, type FormEvent } from "react";
import { CampoNumero } from "../../componenti/CampoNumero";
import { CampoEtichettato } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import type { DatiRiserve } from "../../engine";
import { mostraErrore } from "../../servizi/stato/avvisi";
import { leggiCampiNumerici } from "../../servizi/formati/campiNumerici";
import { eseguiAzione } from "../../servizi/trasporto/comandi";
import { percentualeValida } from "./percentuali";
import { aggiornaParametri } from "./chiamate";

const NON_SALVATI = "Parameters not saved";
const VUOTO = { contingency: "", riserva: "", buffer: "" };

export function ModuloParametri({ percorso, riserve, onSalvati }: { percorso: string; riserve: DatiRiserve; onSalvati(): void }) {
  const [campi, setCampi] = useState(VUOTO);

  const salva = async (e: FormEvent) => {
    e.preventDefault();
    const letti = leggiCampiNumerici({
      contingencyPct: { testo: campi.contingency, regola: { etichetta: "Contingency %", seVuoto: riserve.contingencyPct } },
      mgmtReservePct: { testo: campi.riserva, regola: { etichetta: "Management reserve %", seVuoto: riserve.mgmtReservePct } },
      timeBufferDays: {
        testo: campi.buffer,
        regola: { etichetta: "Time buffer (days)", seVuoto: riserve.timeBufferDays, minimo: 0, passo: "0.5" },
      },
    });
    if (!letti.ok) {
      mostraErrore(NON_SALVATI, letti.errore);
      return;
    }
    const { contingencyPct, mgmtReservePct, timeBufferDays } = letti.valori;
    if (!percentualeValida(contingencyPct) || !percentualeValida(mgmtReservePct)) {
      mostraErrore("Invalid percentage", "use an integer between 0 and 100");
      return;
    }
    const argomenti = { contingencyPct, mgmtReservePct, timeBufferDays };
    if (await eseguiAzione(NON_SALVATI, () => aggiornaParametri(percorso, argomenti), "Parameters saved")) {
      setCampi(VUOTO);
      onSalvati();
    }
  };

  const campo = (chiave: keyof typeof VUOTO, attuale: number) => ({
    id: `parametri-${chiave}`,
    value: campi[chiave],
    placeholder: String(attuale),
    onChange: (e: { target: { value: string } }) => setCampi((c) => ({ ...c, [chiave]: e.target.value })),
  });

  return (
    <form className="modulo-riga" onSubmit={salva} aria-label="Parameters">
      <CampoEtichettato etichetta="Contingency %" htmlFor="parametri-contingency">
        <CampoNumero {...campo("contingency", riserve.contingencyPct)} />
      </CampoEtichettato>
      <CampoEtichettato etichetta="Management reserve %" htmlFor="parametri-riserva">
        <CampoNumero {...campo("riserva", riserve.mgmtReservePct)} />
      </CampoEtichettato>
      <CampoEtichettato etichetta="Time buffer (days)" htmlFor="parametri-buffer">
        <CampoNumero {...campo("buffer", riserve.timeBufferDays)} />
      </CampoEtichettato>
      <Pulsante type="submit">Save parameters</Pulsante>
    </form>
  );
}
