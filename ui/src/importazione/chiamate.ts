// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { invocaComando } from "../servizi/trasporto/comandi";
import type { Protocollo } from "../servizi/trasporto/protocollo";

export const commitPlanImport = (argomenti: Protocollo["commit_plan_import"]) => invocaComando("commit_plan_import", argomenti);
export const inspectPlanFile = (argomenti: Protocollo["inspect_plan_file"]) => invocaComando("inspect_plan_file", argomenti);
export const previewPlanImport = (argomenti: Protocollo["preview_plan_import"]) => invocaComando("preview_plan_import", argomenti);
export const resyncPlan = (argomenti: Protocollo["resync_plan"]) => invocaComando("resync_plan", argomenti);
