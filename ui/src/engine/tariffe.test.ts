import { describe, expect, it } from "vitest";
import { controlliTariffe, resourcesWithoutRate, unverifiedHourlyCosts } from "./index";

const risorse = [
  { name: "Rossi", rate: null, realHourlyCost: null },
  { name: "Bianchi", rate: 40, realHourlyCost: null },
  { name: "Verdi", rate: 50, realHourlyCost: 55 },
  { name: "Neri", rate: null, realHourlyCost: 60 },
  { name: "Gru", rate: 0, realHourlyCost: null },
];

describe("rate checks", () => {
  it("flags each resource without a rate, and only that", () => {
    expect(resourcesWithoutRate(risorse)).toEqual([
      { code: "Q007", severity: "avviso", message: "Resource Rossi has no rate", ref: "§2.3" },
      { code: "Q007", severity: "avviso", message: "Resource Neri has no rate", ref: "§2.3" },
    ]);
  });

  it("flags each resource with a rate but no real hourly cost", () => {
    expect(unverifiedHourlyCosts(risorse)).toEqual([
      {
        code: "Q013",
        severity: "info",
        message: "Unverified hourly cost for Bianchi: possible underestimate",
        ref: "§6-bis.7",
      },
      { code: "Q013", severity: "info", message: "Unverified hourly cost for Gru: possible underestimate", ref: "§6-bis.7" },
    ]);
  });

  it("lists every missing rate first, then the unverified costs, with no task", () => {
    const esiti = controlliTariffe(risorse);
    expect(esiti.map((e) => `${e.code} ${e.message}`)).toEqual([
      "Q007 Resource Rossi has no rate",
      "Q007 Resource Neri has no rate",
      "Q013 Unverified hourly cost for Bianchi: possible underestimate",
      "Q013 Unverified hourly cost for Gru: possible underestimate",
    ]);
    expect(esiti.every((e) => !("taskId" in e))).toBe(true);
  });
});
