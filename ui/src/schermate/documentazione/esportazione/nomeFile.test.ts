import { expect, test } from "vitest";
import { nomeFileEsportazione, nomeProposto } from "./nomeFile";

test.each([
  [{ docCode: null, title: "Plan: A/B?", revision: "2" }, "Plan_ A_B__Rev2"],
  [{ docCode: "FAT-001", title: "Test  plan", revision: "0" }, "FAT-001_Test plan_Rev0"],
  [{ docCode: "", title: "T", revision: "" }, "T"],
  [{ docCode: null, title: "", revision: "" }, "document"],
  [{ docCode: null, title: 'a<>"|*\\b', revision: "" }, "a_b"],
  [{ docCode: null, title: " \t ", revision: "" }, "document"],
])("%j → %s", (dati, atteso) => {
  expect(nomeProposto(dati)).toBe(atteso);
});

test("only the characters file systems refuse change", () => {
  expect(nomeFileEsportazione("Ünïcode € (1) [2]")).toBe("Ünïcode € (1) [2]");
});
