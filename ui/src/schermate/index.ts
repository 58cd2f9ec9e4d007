// The screens of the application core and of the plan model, by screen
// id, for the shell to mount in a tab. Each is a plain component without
// properties: it reads the open project and the acting user from the
// project store.
import type { ComponentType } from "react";
import { SchermataAbout } from "./about/SchermataAbout";
import { SchermataGuida } from "./guida/SchermataGuida";
import { SchermataHome } from "./home/SchermataHome";
import { SchermataPerimetriUtenti } from "./perimetri-utenti/SchermataPerimetriUtenti";
import { SchermataCalendari } from "./calendari/SchermataCalendari";
import { SchermataGantt } from "./gantt/SchermataGantt";
import { SchermataTaskRisorse } from "./task-risorse/SchermataTaskRisorse";
import { SchermataWbs } from "./wbs/SchermataWbs";

export const schermateNucleo: Record<string, ComponentType> = {
  home: SchermataHome,
  "perimetri-utenti": SchermataPerimetriUtenti,
  guida: SchermataGuida,
  about: SchermataAbout,
};

/** The plan model's screens, by screen id. */
export const schermatePiano: Record<string, ComponentType> = {
  wbs: SchermataWbs,
  "task-risorse": SchermataTaskRisorse,
  gantt: SchermataGantt,
  calendari: SchermataCalendari,
};

export { SchermataAccesso } from "./accesso/SchermataAccesso";
export { DialogoCambioPassword } from "./accesso/DialogoCambioPassword";
