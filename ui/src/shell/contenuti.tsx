// The content of each screen, by screen id.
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

/** The screen with the id `screenId`; none for an id no screen has. */
export function contenutoDi(screenId: string): ComponentType | undefined {
  return Object.hasOwn(CONTENUTI, screenId) ? CONTENUTI[screenId] : undefined;
}

/**
 * An id no screen has reaches here from a tab stored by a version with
 * other screens, or from a window opened with a mistyped id: it says so
 * under the tab's title.
 */
function SchermataSconosciuta({ screenId, titolo }: { screenId: string; titolo: string }) {
  return (
    <div className="schermata-sconosciuta" role="status">
      <h2>{titolo}</h2>
      <p>Orvanta has no screen with the id &quot;{screenId}&quot;.</p>
    </div>
  );
}

export function ContenutoSchermata({ screenId, titolo }: { screenId: string; titolo: string }) {
  const Contenuto = contenutoDi(screenId);
  if (!Contenuto) return <SchermataSconosciuta screenId={screenId} titolo={titolo} />;
  return (
    <Suspense fallback={<PannelloVuoto>Loading…</PannelloVuoto>}>
      <Contenuto />
    </Suspense>
  );
}
