// The commands this area runs, one function each: its components call
// these and only render and dispatch.
import { comandoProgetto } from "../../servizi/trasporto/comandi";

export const creaPeriodoFlusso = comandoProgetto("crea_periodo_flusso");
export const eliminaPeriodoFlusso = comandoProgetto("elimina_periodo_flusso");
export const kanbanAssegnaLavagna = comandoProgetto("kanban_assegna_lavagna");
export const kanbanCreaColonna = comandoProgetto("kanban_crea_colonna");
export const kanbanCreaLavagna = comandoProgetto("kanban_crea_lavagna");
export const kanbanCreaNotaSottotask = comandoProgetto("kanban_crea_nota_sottotask");
export const kanbanCreaSottotask = comandoProgetto("kanban_crea_sottotask");
export const kanbanEliminaColonna = comandoProgetto("kanban_elimina_colonna");
export const kanbanEliminaLavagna = comandoProgetto("kanban_elimina_lavagna");
export const kanbanEliminaNotaSottotask = comandoProgetto("kanban_elimina_nota_sottotask");
export const kanbanEliminaSottotask = comandoProgetto("kanban_elimina_sottotask");
export const kanbanImpostaColoreColonna = comandoProgetto("kanban_imposta_colore_colonna");
export const kanbanImpostaColoreSottotask = comandoProgetto("kanban_imposta_colore_sottotask");
export const kanbanModificaNotaSottotask = comandoProgetto("kanban_modifica_nota_sottotask");
export const kanbanModificaSottotask = comandoProgetto("kanban_modifica_sottotask");
export const kanbanRinominaColonna = comandoProgetto("kanban_rinomina_colonna");
export const kanbanRinominaLavagna = comandoProgetto("kanban_rinomina_lavagna");
export const kanbanRiordinaColonne = comandoProgetto("kanban_riordina_colonne");
export const kanbanSpostaSottotask = comandoProgetto("kanban_sposta_sottotask");
