// A piece of the planning document as its sections write it: its HTML and
// how many rows of the plan it holds, which is what the progress counts.
export interface Pezzo {
  html: string;
  righe: number;
}

export const pezzo = (html: string, righe = 0): Pezzo => ({ html, righe });
