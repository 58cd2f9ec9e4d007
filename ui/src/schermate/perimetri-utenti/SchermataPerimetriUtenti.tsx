// The User scopes screen: the project's scopes and its users. Every control
// shows to every signed-in user; the back end refuses what the acting
// user's roles do not allow.
import { PannelloVuoto } from "../../componenti/pezzi";
import { useDatiComando } from "../../servizi/trasporto/datiComando";
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { SezionePerimetri } from "./SezionePerimetri";
import { SezioneUtenti } from "./SezioneUtenti";

export function SchermataPerimetriUtenti() {
  const percorso = statoProgetto((s) => s.percorso);
  const attoreId = statoProgetto((s) => s.attoreId);
  const perimetri = useDatiComando("perimetri_elenco", percorso);
  const utenti = useDatiComando("utenti_elenco", percorso);

  if (percorso === null) return <PannelloVuoto>Open or create a project to manage scopes and users.</PannelloVuoto>;
  return (
    <div className="schermata schermata-perimetri-utenti">
      <SezionePerimetri percorso={percorso} perimetri={perimetri.dati ?? []} utenti={utenti.dati ?? []} />
      <SezioneUtenti percorso={percorso} attoreId={attoreId} utenti={utenti.dati ?? []} />
    </div>
  );
}
