// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { chiamaComando, type ArgomentiProgetto } from "../../servizi/trasporto/comandi";

export const creaPeriodoFlusso = (percorso: string, argomenti: ArgomentiProgetto<"crea_periodo_flusso">) =>
  chiamaComando(percorso, "crea_periodo_flusso", argomenti);
export const eliminaPeriodoFlusso = (percorso: string, argomenti: ArgomentiProgetto<"elimina_periodo_flusso">) =>
  chiamaComando(percorso, "elimina_periodo_flusso", argomenti);
export const kanbanAssegnaLavagna = (percorso: string, argomenti: ArgomentiProgetto<"kanban_assegna_lavagna">) =>
  chiamaComando(percorso, "kanban_assegna_lavagna", argomenti);
export const kanbanCreaColonna = (percorso: string, argomenti: ArgomentiProgetto<"kanban_crea_colonna">) =>
  chiamaComando(percorso, "kanban_crea_colonna", argomenti);
export const kanbanCreaLavagna = (percorso: string, argomenti: ArgomentiProgetto<"kanban_crea_lavagna">) =>
  chiamaComando(percorso, "kanban_crea_lavagna", argomenti);
export const kanbanCreaNotaSottotask = (percorso: string, argomenti: ArgomentiProgetto<"kanban_crea_nota_sottotask">) =>
  chiamaComando(percorso, "kanban_crea_nota_sottotask", argomenti);
export const kanbanCreaSottotask = (percorso: string, argomenti: ArgomentiProgetto<"kanban_crea_sottotask">) =>
  chiamaComando(percorso, "kanban_crea_sottotask", argomenti);
export const kanbanEliminaColonna = (percorso: string, argomenti: ArgomentiProgetto<"kanban_elimina_colonna">) =>
  chiamaComando(percorso, "kanban_elimina_colonna", argomenti);
export const kanbanEliminaLavagna = (percorso: string, argomenti: ArgomentiProgetto<"kanban_elimina_lavagna">) =>
  chiamaComando(percorso, "kanban_elimina_lavagna", argomenti);
export const kanbanEliminaNotaSottotask = (percorso: string, argomenti: ArgomentiProgetto<"kanban_elimina_nota_sottotask">) =>
  chiamaComando(percorso, "kanban_elimina_nota_sottotask", argomenti);
export const kanbanEliminaSottotask = (percorso: string, argomenti: ArgomentiProgetto<"kanban_elimina_sottotask">) =>
  chiamaComando(percorso, "kanban_elimina_sottotask", argomenti);
export const kanbanImpostaColoreColonna = (percorso: string, argomenti: ArgomentiProgetto<"kanban_imposta_colore_colonna">) =>
  chiamaComando(percorso, "kanban_imposta_colore_colonna", argomenti);
export const kanbanImpostaColoreSottotask = (percorso: string, argomenti: ArgomentiProgetto<"kanban_imposta_colore_sottotask">) =>
  chiamaComando(percorso, "kanban_imposta_colore_sottotask", argomenti);
export const kanbanModificaNotaSottotask = (percorso: string, argomenti: ArgomentiProgetto<"kanban_modifica_nota_sottotask">) =>
  chiamaComando(percorso, "kanban_modifica_nota_sottotask", argomenti);
export const kanbanModificaSottotask = (percorso: string, argomenti: ArgomentiProgetto<"kanban_modifica_sottotask">) =>
  chiamaComando(percorso, "kanban_modifica_sottotask", argomenti);
export const kanbanRinominaColonna = (percorso: string, argomenti: ArgomentiProgetto<"kanban_rinomina_colonna">) =>
  chiamaComando(percorso, "kanban_rinomina_colonna", argomenti);
export const kanbanRinominaLavagna = (percorso: string, argomenti: ArgomentiProgetto<"kanban_rinomina_lavagna">) =>
  chiamaComando(percorso, "kanban_rinomina_lavagna", argomenti);
export const kanbanRiordinaColonne = (percorso: string, argomenti: ArgomentiProgetto<"kanban_riordina_colonne">) =>
  chiamaComando(percorso, "kanban_riordina_colonne", argomenti);
export const kanbanSpostaSottotask = (percorso: string, argomenti: ArgomentiProgetto<"kanban_sposta_sottotask">) =>
  chiamaComando(percorso, "kanban_sposta_sottotask", argomenti);
