// Working calendars: the project's schemas, a new one, the default, and
// the recalculation of task durations over the calendar in force.
import { PannelloVuoto, Sezione } from "../../componenti/pezzi";
import { Pulsante } from "../../componenti/Pulsante";
import { avvisa } from "../../servizi/stato/avvisi";
import { eseguiModifica } from "../../servizi/trasporto/comandi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { MANCANTE } from "../../servizi/formati/formato";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { giorniDellaMaschera } from "./giorniSettimana";
import { ModuloNuovoSchema } from "./ModuloNuovoSchema";
import { impostaCalendarioPredefinito, ricalcolaDurate } from "./chiamate";

export function SchermataCalendari() {
  const percorso = statoProgetto((s) => s.percorso);
  const calendari = useDatiComando("calendari_elenco", percorso);

  if (percorso === null) return <PannelloVuoto>Open or create a project to manage work calendars.</PannelloVuoto>;
  if (calendari.dati === null) return <PannelloVuoto>Loading…</PannelloVuoto>;

  const usa = async (calendarioId: number) => {
    // Durations and planned hours of every screen follow the calendar in force.
    await eseguiModifica(
      "Schema not assigned",
      () => impostaCalendarioPredefinito(percorso, { calendarioId }),
      "Schema assigned to the project",
    );
  };

  const ricalcola = async () => {
    let aggiornati = 0;
    const fatto = await eseguiModifica("Recalculation failed", async () => {
      aggiornati = await ricalcolaDurate(percorso);
    });
    if (fatto) avvisa(`Durations recalculated for ${aggiornati} tasks`);
  };

  return (
    <div className="schermata schermata-calendari">
      <Sezione
        titolo="Calendar schemas"
        azioni={
          <Pulsante variante="outline" dimensione="sm" onClick={ricalcola}>
            Recalculate task durations
          </Pulsante>
        }
      >
        {calendari.dati.length === 0 ? (
          <p className="segnaposto">No schema: the project uses Mon-Fri with no holidays.</p>
        ) : (
          <table className="semplice" aria-label="Calendar schemas">
            <thead>
              <tr>
                <th>Name</th>
                <th>Working days</th>
                <th>Holidays</th>
                <th>Status</th>
              </tr>
            </thead>
            <tbody>
              {calendari.dati.map((c) => (
                <tr key={c.id}>
                  <td>{c.nome}</td>
                  <td>{giorniDellaMaschera(c.maschera)}</td>
                  <td>{c.festivi.length === 0 ? MANCANTE : c.festivi.join(", ")}</td>
                  <td>
                    {c.predefinito ? (
                      <span className="distintivo">project default</span>
                    ) : (
                      <Pulsante variante="outline" dimensione="sm" onClick={() => usa(c.id)}>
                        Use for this project
                      </Pulsante>
                    )}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </Sezione>
      <ModuloNuovoSchema percorso={percorso} />
    </div>
  );
}
