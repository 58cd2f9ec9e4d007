// Pictures for the writers' tests: a tiny PNG, a picture that claims to be a
// PNG but holds GIF bytes, and a decoder that reads a PNG's size from its
// header, standing in for the page's image decoder.
import type { Decodifica } from "./immagini";

/** A 1×1 PNG. */
export const PNG_1X1 =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=";

/** GIF bytes under a PNG media type. */
export const GIF_COME_PNG = "data:image/png;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";

export const decodificaDaIntestazione: Decodifica = async (url) => {
  const byte = Uint8Array.from(atob(url.slice(url.indexOf(",") + 1)), (c) => c.charCodeAt(0));
  const v = new DataView(byte.buffer);
  if (byte[0] !== 0x89) throw new Error("not a PNG");
  return { larghezza: v.getUint32(16), altezza: v.getUint32(20) };
};
