/** One scope of `perimetri_elenco`. */
export interface Perimetro {
  id: number;
  nome: string;
  codiceWbs: string | null;
  task: number;
  proprietario: string | null;
}

/** One user of `utenti_elenco`. */
export interface RigaUtente {
  id: number;
  uid: string;
  nome: string;
  ruoli: string[];
  attivo: boolean;
}
