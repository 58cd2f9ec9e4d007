// The content of each screen, by screen id. Screens whose subsystem this
// version does not have show the placeholder.
import { schermateNucleo } from "../schermate";
import { SchermataInArrivo } from "./SchermataInArrivo";

export function ContenutoSchermata({ screenId, titolo }: { screenId: string; titolo: string }) {
  const Contenuto = Object.hasOwn(schermateNucleo, screenId) ? schermateNucleo[screenId] : undefined;
  return Contenuto ? <Contenuto /> : <SchermataInArrivo screenId={screenId} titolo={titolo} />;
}
