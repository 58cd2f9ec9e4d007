// The PDF writer, loaded with its fonts at the first PDF export. The writer
// may fetch nothing: every address is refused, so no document can make the
// page reach outside. A picture the writer cannot read would fail the whole
// file, so when creating it fails each picture is tried alone and those
// refused are printed as absent.
import type { TDocumentDefinitions } from "pdfmake/interfaces";
import type { ModelloStampa } from "../stampa";
import { definizionePdf, FONT_RISERVA } from "./definizionePdf";
import type { Decodifica, ImmaginiStampa } from "./immagini";
import { preparaFile } from "./preparazione";

type PdfMake = typeof import("pdfmake/build/pdfmake");

let scrittore: Promise<PdfMake> | null = null;

async function caricaScrittore(): Promise<PdfMake> {
  const [pdfMake, vfs, dejavu] = await Promise.all([
    import("pdfmake/build/pdfmake"),
    import("pdfmake/build/vfs_fonts"),
    import("./caratteri/DejaVuSans.ttf?inline"),
  ]);
  const pm = ((pdfMake as { default?: PdfMake }).default ?? pdfMake) as PdfMake;
  const file = ((vfs as { default?: unknown }).default ?? vfs) as Parameters<PdfMake["addVirtualFileSystem"]>[0];
  pm.setUrlAccessPolicy(() => false);
  pm.addVirtualFileSystem({ ...file, "DejaVuSans.ttf": dejavu.default.slice(dejavu.default.indexOf(",") + 1) });
  const dv = "DejaVuSans.ttf";
  pm.addFonts({ [FONT_RISERVA]: { normal: dv, bold: dv, italics: dv, bolditalics: dv } });
  return pm;
}

function scrittorePdf(): Promise<PdfMake> {
  scrittore ??= caricaScrittore().catch((e: unknown) => {
    scrittore = null;
    throw e;
  });
  return scrittore;
}

async function crea(pm: PdfMake, definizione: TDocumentDefinitions): Promise<string> {
  return pm.createPdf(definizione).getBase64();
}

async function accettate(pm: PdfMake, immagini: ImmaginiStampa): Promise<ImmaginiStampa> {
  const buone = new Map(immagini);
  for (const url of immagini.keys()) {
    try {
      await crea(pm, { content: [{ image: url, width: 10 }] });
    } catch {
      buone.delete(url);
    }
  }
  return buone;
}

export async function scriviPdf(m: ModelloStampa, decodifica?: Decodifica): Promise<string> {
  const [pm, { modello, immagini }] = await Promise.all([scrittorePdf(), preparaFile(m, decodifica)]);
  try {
    return await crea(pm, definizionePdf(modello, immagini));
  } catch (e) {
    if (immagini.size === 0) throw e;
    return crea(pm, definizionePdf(modello, await accettate(pm, immagini)));
  }
}
