import { describe, expect, test } from "vitest";
import { dimensioneFile, nomeFile, statoInRiga, statoInStorico } from "./etichette";

describe("progress texts", () => {
  test.each([
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1536, "1.5 KB"],
    [1048575, "1024.0 KB"],
    [1048576, "1.0 MB"],
    [3145728, "3.0 MB"],
    [20 * 1048576, "20.0 MB"],
  ])("%d bytes show as %s", (byte, atteso) => {
    expect(dimensioneFile(byte)).toBe(atteso);
  });

  test.each([
    ["bozza", "bozza", "draft"],
    ["inviato", "pending approval", "pending approval"],
    ["approvato", "approvato", "approved"],
    ["applicato", "approved", "approved"],
    ["respinto", "rejected", "rejected"],
    ["altro", "altro", "altro"],
  ])("state %s: %s in the table, %s in the history", (stato, riga, storico) => {
    expect([statoInRiga(stato), statoInStorico(stato)]).toEqual([riga, storico]);
  });

  test.each([
    ["/home/anna/foto cantiere.jpg", "foto cantiere.jpg"],
    ["C:\\Users\\anna\\Relazione è.pdf", "Relazione è.pdf"],
    ["LEGGIMI", "LEGGIMI"],
  ])("the chosen file of %s is %s", (percorso, nome) => {
    expect(nomeFile(percorso)).toBe(nome);
  });
});
