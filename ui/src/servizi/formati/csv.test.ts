import { describe, expect, test } from "vitest";
import { campoCsv, testoCsv } from "./csv";

describe("CSV text", () => {
  test.each([
    ["plain", "Gru", '"Gru"'],
    ["inner quotes doubled, comma and line break kept", 'a "b", c\nd', '"a ""b"", c\nd"'],
    ["equals", "=HYPERLINK(\"x\")", '"\'=HYPERLINK(""x"")"'],
    ["plus", "+1", '"\'+1"'],
    ["minus", "-2+3", '"\'-2+3"'],
    ["at", "@SUM(A1)", '"\'@SUM(A1)"'],
    ["tab", "\t=1", '"\'\t=1"'],
    ["carriage return", "\r=1", '"\'\r=1"'],
    ["a sign inside the text is left alone", "a=b-c", '"a=b-c"'],
    ["empty", "", '""'],
  ])("%s", (_, testo, atteso) => {
    expect(campoCsv(testo)).toBe(atteso);
  });

  test("BOM, bare header, lines ended by a line feed; no rows is the header alone", () => {
    expect(testoCsv(["A", "B"], [["1", "=x"], ["", 'q"']])).toBe('\uFEFFA,B\n"1","\'=x"\n"","q"""\n');
    expect(testoCsv(["A"], [])).toBe("\uFEFFA\n");
  });
});
