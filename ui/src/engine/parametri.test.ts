import { describe, expect, it } from "vitest";
import { withDefaults } from "./index";

describe("withDefaults", () => {
  it("fills every missing field with its default, in the record's order", () => {
    expect(Object.entries(withDefaults({}))).toEqual([
      ["overheadPct", 0],
      ["contingencyPct", 0],
      ["mgmtReservePct", 0],
      ["greenThreshold", 0.95],
      ["yellowThreshold", 0.85],
      ["startDate", "1970-01-01"],
      ["plannedEndDate", "1970-01-01"],
      ["timeBufferDays", 0],
      ["evBaseMode", "bac_senza_contingency"],
      ["loeShareThreshold", 0.15],
    ]);
  });

  it("lets a caller's field win, zero included, and treats undefined as missing", () => {
    const p = withDefaults({ greenThreshold: 0, yellowThreshold: undefined, evBaseMode: "bac_con_contingency" });
    expect(p.greenThreshold).toBe(0);
    expect(p.yellowThreshold).toBe(0.85);
    expect(p.evBaseMode).toBe("bac_con_contingency");
  });
});
