// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comando } from "../servizi/trasporto/comandi";

export const commitPlanImport = comando("commit_plan_import");
export const inspectPlanFile = comando("inspect_plan_file");
export const previewPlanImport = comando("preview_plan_import");
export const resyncPlan = comando("resync_plan");
