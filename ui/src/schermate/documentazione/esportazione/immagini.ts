// The pictures a document embeds: only PNG and JPEG data URLs whose bytes
// carry that very format's signature. Each one is decoded once before the
// writers run, for its natural size; one that does not decode is treated
// as absent, so its alternative text prints instead and the export goes on.
import type { Image, Root, RootContent } from "mdast";
import { dataUrlImmagineValida } from "../logo";

export interface Immagine {
  formato: "png" | "jpeg";
  byte: Uint8Array;
  larghezza: number;
  altezza: number;
}

/** The decoded pictures of one export, by URL; an URL absent here is not embedded. */
export type ImmaginiStampa = ReadonlyMap<string, Immagine>;

/** Decodes a picture and answers its natural size; rejects when it cannot. */
export type Decodifica = (url: string) => Promise<{ larghezza: number; altezza: number }>;

/** The page's own image decoder: what it cannot show, no file embeds. */
export const decodificaNelBrowser: Decodifica = async (url) => {
  const img = new window.Image();
  img.src = url;
  await img.decode();
  return { larghezza: img.naturalWidth, altezza: img.naturalHeight };
};

export function byteDaDataUrl(url: string): Uint8Array {
  const binario = atob(url.slice(url.indexOf(",") + 1));
  return Uint8Array.from(binario, (c) => c.charCodeAt(0));
}

export function urlImmagini(corpo: Root): string[] {
  const urls: string[] = [];
  const visita = (n: RootContent) => {
    if (n.type === "image") urls.push((n as Image).url);
    if ("children" in n) n.children.forEach((c) => visita(c as RootContent));
  };
  corpo.children.forEach(visita);
  return urls;
}

/** Each distinct embeddable URL decoded once; those that fail are left out. */
export async function preparaImmagini(urls: readonly string[], decodifica: Decodifica): Promise<ImmaginiStampa> {
  const uniche = [...new Set(urls)].filter(dataUrlImmagineValida);
  const esiti = await Promise.all(
    uniche.map(async (url): Promise<[string, Immagine] | null> => {
      try {
        const { larghezza, altezza } = await decodifica(url);
        const formato = url.startsWith("data:image/png") ? "png" : "jpeg";
        return [url, { formato, byte: byteDaDataUrl(url), larghezza: larghezza || 1, altezza: altezza || 1 }];
      } catch {
        return null;
      }
    }),
  );
  return new Map(esiti.filter((e) => e !== null));
}

/** Scaled down, never up, into the box, proportions kept, to whole pixels. */
export function adatta(img: { larghezza: number; altezza: number }, massimaL: number, massimaA: number): { larghezza: number; altezza: number } {
  const scala = Math.min(1, massimaL / img.larghezza, massimaA / img.altezza);
  return { larghezza: Math.max(1, Math.round(img.larghezza * scala)), altezza: Math.max(1, Math.round(img.altezza * scala)) };
}
