import { describe, expect, test } from "vitest";
import { LOGO_MASSIMO_BYTE, dataUrlImmagineValida, leggiLogo } from "./logo";

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const file = (inizio: number[], dimensione = 64) => {
  const byte = new Uint8Array(dimensione);
  byte.set(inizio);
  return new Blob([byte]);
};

describe("a chosen logo file is judged by its bytes", () => {
  test.each([
    ["a PNG", file(PNG), "data:image/png;base64,iVBORw0KGgo"],
    ["a JPEG, progressive or CMYK alike", file([0xff, 0xd8, 0xff, 0xee]), "data:image/jpeg;base64,/9j/7"],
    ["a PNG of exactly 1,000,000 bytes", file(PNG, LOGO_MASSIMO_BYTE), "data:image/png;base64,"],
  ])("%s is read as a data URL", async (_caso, f, inizio) => {
    const esito = await leggiLogo(f);
    expect("dataUrl" in esito && esito.dataUrl.startsWith(inizio)).toBe(true);
  });

  test.each([
    ["a GIF", file([0x47, 0x49, 0x46, 0x38, 0x39, 0x61]), "Use a PNG or JPEG image."],
    ["a text file", new Blob(["hello"]), "Use a PNG or JPEG image."],
    ["an empty file", new Blob([]), "Use a PNG or JPEG image."],
    ["a PNG of 1,000,001 bytes", file(PNG, LOGO_MASSIMO_BYTE + 1), "The image is larger than 1 MB."],
  ])("%s is refused", async (_caso, f, errore) => {
    expect(await leggiLogo(f)).toEqual({ errore });
  });
});

describe("a stored logo data URL", () => {
  test.each([
    ["PNG padded", "data:image/png;base64,iVBORw0KGgo=", true],
    ["PNG unpadded", "data:image/png;base64,iVBORw0KGgo", true],
    ["JPEG", "data:image/jpeg;base64,/9j/", true],
    ["PNG bytes under a JPEG prefix", "data:image/jpeg;base64,iVBORw0KGgo=", false],
    ["too short for the signature", "data:image/png;base64,iVBO", false],
    ["a symbol outside Base64", "data:image/png;base64,iVBORw0KGgo!", false],
    ["padding in the middle", "data:image/png;base64,iVBO=w0KGgo", false],
    ["a GIF prefix", "data:image/gif;base64,R0lGODlh", false],
  ])("%s", (_caso, url, valido) => {
    expect(dataUrlImmagineValida(url)).toBe(valido);
  });
});
