import { expect, test } from "vitest";
import type { ModelloStampa } from "../stampa";
import { decodificaDaIntestazione, PNG_1X1 } from "./provaImmagini";
import { scriviPdf } from "./scriviPdf";

/** A PNG whose header reads well and whose picture data is missing. */
const PNG_TRONCO = `data:image/png;base64,${btoa(atob(PNG_1X1.slice(22)).slice(0, 33))}`;

const modello = (corpo: string, logo: string | null = null): ModelloStampa => ({
  titolo: "T", codice: "", revisione: "0", stato: "Draft", corpo, intestazione: "", piePagina: "", firme: [], posizioneFirme: "end", logo,
});

/** Images with an alpha channel count twice: the picture and its mask. */
const testoPdf = async (m: ModelloStampa) => atob(await scriviPdf(m, decodificaDaIntestazione));

test.each([
  ["a readable picture is embedded", modello(`![ok](${PNG_1X1})`), 2],
  ["a picture the writer refuses is left out and the file still made", modello(`![ko](${PNG_TRONCO}) ![ok](${PNG_1X1})`), 2],
  ["a refused logo is left out", modello("text", PNG_TRONCO), 0],
])("%s", async (_, m, immagini) => {
  const pdf = await testoPdf(m);
  expect(pdf.startsWith("%PDF-")).toBe(true);
  expect(pdf.match(/\/Subtype \/Image/g) ?? []).toHaveLength(immagini);
}, 30_000);
