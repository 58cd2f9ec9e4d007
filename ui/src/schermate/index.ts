// The screens of the application core, by screen id, for the shell to
// mount in a tab. Each is a plain component without properties: it reads
// the open project and the acting user from the project store.
import type { ComponentType } from "react";
import { SchermataAbout } from "./about/SchermataAbout";
import { SchermataGuida } from "./guida/SchermataGuida";
import { SchermataHome } from "./home/SchermataHome";
import { SchermataPerimetriUtenti } from "./perimetri-utenti/SchermataPerimetriUtenti";

export const schermateNucleo: Record<string, ComponentType> = {
  home: SchermataHome,
  "perimetri-utenti": SchermataPerimetriUtenti,
  guida: SchermataGuida,
  about: SchermataAbout,
};

export { SchermataAccesso } from "./accesso/SchermataAccesso";
export { DialogoCambioPassword } from "./accesso/DialogoCambioPassword";
