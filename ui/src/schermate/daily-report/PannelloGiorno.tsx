// The selected day: attaching its unlinked progress entries, its note and
// one small form per active ad-hoc field, each saved on its own. The texts
// start from the day's data when the day is chosen; later reloads of the
// same day refresh the linked-entries count and leave what is being typed.
import { useState, type FormEvent } from "react";
import { EditorMarkdown } from "../../componenti/nota/EditorMarkdown";
import { CampoNumero } from "../../componenti/CampoNumero";
import { Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { avvisa, mostraErrore } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { formatoData, numeroDaDigitare } from "../../servizi/formati/formato";
import type { CampoDailyReport, DatiGiorno } from "../../servizi/trasporto/risultati";
import { avvisoAggancio, numeroDelCampo, testoFacoltativo, valoreDaInviare } from "../../regole/dailyReport";
import { dailyReportAgganciaAvanzamenti, dailyReportImpostaValoreCampo, dailyReportModificaNota } from "./chiamate";

export function PannelloGiorno({
  percorso,
  dati,
  campiAttivi,
}: {
  percorso: string;
  /** The day's latest data; its texts are read once, when the panel is made. */
  dati: DatiGiorno;
  campiAttivi: readonly CampoDailyReport[];
}) {
  const { giorno } = dati;
  const [nota, setNota] = useState(giorno.nota ?? "");
  const [valori, setValori] = useState<Record<number, string>>(() =>
    Object.fromEntries(dati.campi.map((c) => [c.campoId, testoDaMostrare(c.tipo, c.valore)])),
  );
  const data = formatoData(giorno.data);

  const aggancia = () =>
    eseguiModifica("Attach failed", async () => {
      avvisa(avvisoAggancio(await dailyReportAgganciaAvanzamenti(percorso, { id: giorno.id })));
    });

  const salvaNota = (e: FormEvent) => {
    e.preventDefault();
    void eseguiModifica(
      "Note not saved",
      () => dailyReportModificaNota(percorso, { id: giorno.id, nota: testoFacoltativo(nota) }),
      "Note saved",
    );
  };

  const salvaCampo = (campo: CampoDailyReport, e: FormEvent) => {
    e.preventDefault();
    const esito = valoreDaInviare(campo, valori[campo.id] ?? "");
    if (!esito.ok) {
      mostraErrore("Field value not saved", esito.errore);
      return;
    }
    void eseguiModifica("Field value not saved", () =>
      dailyReportImpostaValoreCampo(percorso, {
        giornoId: giorno.id,
        campoId: campo.id,
        valore: esito.valore,
      }),
    );
  };

  const imposta = (id: number) => (testo: string) => setValori((v) => ({ ...v, [id]: testo }));

  return (
    <Sezione
      titolo={`Day: ${data}`}
      azioni={
        <Pulsante variante="outline" dimensione="sm" onClick={() => void aggancia()}>
          Attach unlinked progress ({dati.avanzamentiCollegati} already linked)
        </Pulsante>
      }
    >
      <form className="giorno-nota" onSubmit={salvaNota} aria-label="Note">
        <EditorMarkdown
          valore={nota}
          onCambia={setNota}
          etichetta="Note"
          segnaposto="Observations for this day…"
          titolo={`Note — ${data}`}
        />
        <Pulsante type="submit" dimensione="sm">
          Save note
        </Pulsante>
      </form>
      {campiAttivi.length === 0 ? (
        <p className="nota">No active ad-hoc field: define one below to track something for this day.</p>
      ) : (
        <div className="giorno-campi">
          {campiAttivi.map((campo) => (
            <form
              key={campo.id}
              className={campo.tipo === "markdown" ? "giorno-campo giorno-campo-largo" : "giorno-campo"}
              aria-label={campo.nome}
              onSubmit={(e) => salvaCampo(campo, e)}
            >
              <CampoGiorno campo={campo} testo={valori[campo.id] ?? ""} onTesto={imposta(campo.id)} data={data} />
              <Pulsante type="submit" dimensione="sm" variante="outline">
                Save
              </Pulsante>
            </form>
          ))}
        </div>
      )}
    </Sezione>
  );
}

/** A stored number as numbers are typed on the page ("1000.5" shows "1000,5"); any other value as stored. */
function testoDaMostrare(tipo: string, valore: string | null): string {
  if (valore === null) return "";
  const numero = numeroDelCampo(tipo, valore);
  return numero === null ? valore : numeroDaDigitare(numero);
}

function CampoGiorno({
  campo,
  testo,
  onTesto,
  data,
}: {
  campo: CampoDailyReport;
  testo: string;
  onTesto(testo: string): void;
  data: string;
}) {
  const id = `campo-giorno-${campo.id}`;
  if (campo.tipo === "boolean")
    return (
      <fieldset className="campo">
        <legend>{campo.nome}</legend>
        <label>
          <input type="checkbox" checked={testo === "1"} onChange={(e) => onTesto(e.target.checked ? "1" : "0")} />
          Yes
        </label>
      </fieldset>
    );
  if (campo.tipo === "markdown")
    return (
      <div className="campo">
        <span className="campo-etichetta">{campo.nome}</span>
        <EditorMarkdown valore={testo} onCambia={onTesto} etichetta={campo.nome} titolo={`${campo.nome} — ${data}`} />
      </div>
    );
  return (
    <div className="campo">
      <label htmlFor={id}>{campo.nome}</label>
      {campo.tipo === "number" ? (
        <CampoNumero id={id} value={testo} onChange={(e) => onTesto(e.target.value)} />
      ) : (
        <input id={id} type="text" value={testo} onChange={(e) => onTesto(e.target.value)} />
      )}
    </div>
  );
}
