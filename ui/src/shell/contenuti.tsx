// The content of each screen, by screen id. Screens whose subsystem this
// version does not have show the placeholder.
import type { ComponentType } from "react";
import { schermateNucleo, schermatePiano } from "../schermate";
import { SchermataInArrivo } from "./SchermataInArrivo";

const CONTENUTI: Readonly<Record<string, ComponentType>> = { ...schermateNucleo, ...schermatePiano };

export function ContenutoSchermata({ screenId, titolo }: { screenId: string; titolo: string }) {
  const Contenuto = Object.hasOwn(CONTENUTI, screenId) ? CONTENUTI[screenId] : undefined;
  return Contenuto ? <Contenuto /> : <SchermataInArrivo screenId={screenId} titolo={titolo} />;
}
