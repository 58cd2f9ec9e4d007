// The content of each screen, by screen id. Screens whose subsystem this
// version does not have show the placeholder.
import { type ComponentType, Suspense } from "react";
import { PannelloVuoto } from "../componenti/pezzi";
import {
  schermateAnalisi,
  schermateGoverno,
  schermateKanban,
  schermateLavoro,
  schermateNucleo,
  schermatePiano,
  schermateRegistri,
  schermateSync,
} from "../schermate";
import { SchermataInArrivo } from "./SchermataInArrivo";

const CONTENUTI: Readonly<Record<string, ComponentType>> = {
  ...schermateNucleo,
  ...schermatePiano,
  ...schermateLavoro,
  ...schermateKanban,
  ...schermateAnalisi,
  ...schermateRegistri,
  ...schermateGoverno,
  ...schermateSync,
};

export function ContenutoSchermata({ screenId, titolo }: { screenId: string; titolo: string }) {
  const Contenuto = Object.hasOwn(CONTENUTI, screenId) ? CONTENUTI[screenId] : undefined;
  if (!Contenuto) return <SchermataInArrivo screenId={screenId} titolo={titolo} />;
  return (
    <Suspense fallback={<PannelloVuoto>Loading…</PannelloVuoto>}>
      <Contenuto />
    </Suspense>
  );
}
