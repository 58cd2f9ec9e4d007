import { describe, expect, test } from "vitest";
import { azioneTasto } from "./scorciatoie";

const tasto = (key: string, mod: Partial<{ ctrlKey: boolean; metaKey: boolean; altKey: boolean }> = {}) => ({
  key,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  ...mod,
});

describe("azioneTasto", () => {
  test.each([
    [tasto("F5"), "aggiorna", "aggiorna"],
    [tasto("r", { ctrlKey: true }), "aggiorna", "aggiorna"],
    [tasto("R", { metaKey: true }), "aggiorna", "aggiorna"],
    [tasto("F11"), "schermo-intero", null],
    [tasto("F11", { ctrlKey: true }), null, null],
    [tasto("b", { ctrlKey: true }), "sidebar", null],
    [tasto("B", { metaKey: true }), "sidebar", null],
    [tasto("k", { ctrlKey: true }), "tavolozza", null],
    [tasto("k", { metaKey: true }), "tavolozza", null],
    [tasto("k"), null, null],
    [tasto("b"), null, null],
    [tasto("r"), null, null],
    [tasto("r", { ctrlKey: true, altKey: true }), null, null],
    [tasto("F5", { ctrlKey: true }), null, null],
  ])("%o → main %s, detached %s", (t, principale, staccata) => {
    expect(azioneTasto(t, true)).toBe(principale);
    expect(azioneTasto(t, false)).toBe(staccata);
  });
});
