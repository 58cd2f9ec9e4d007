// @vitest-environment jsdom
// Charts are checked by parsing the SVG text back and reading its shapes.
import { describe, expect, test } from "vitest";
import { graficoSvg, type DescrizioneGrafico } from "./grafico";

function leggi(svg: string) {
  const doc = new DOMParser().parseFromString(svg, "image/svg+xml");
  expect(doc.querySelector("parsererror")).toBeNull();
  return doc.documentElement;
}

const curvaS: DescrizioneGrafico = {
  categorie: ["2025-01-31", "2025-02-28", "2025-03-31"],
  serie: [
    { nome: "PV", colore: "#6b7280", tratto: "tratteggiato", valori: [0, 50, 100] },
    { nome: "EV", colore: "#0d9488", tratto: "continuo", valori: [0, 40, null] },
    { nome: "AC", colore: "#ea580c", tratto: "punteggiato", valori: [null, 45, 90] },
  ],
  marcatoriVerticali: [{ categoria: "2025-02-28", colore: "#111827" }],
  marcatoriOrizzontali: [{ valore: 120, colore: "#111827", etichetta: "BAC", tratto: "tratteggiato" }],
  margini: { sinistra: 56, destra: 16, alto: 24, basso: 32 },
  legenda: true,
};

describe("graficoSvg", () => {
  test("size, series with their dash styles, gaps for missing values", () => {
    const svg = leggi(graficoSvg(curvaS));
    expect(svg.getAttribute("width")).toBe("760");
    expect(svg.getAttribute("height")).toBe("300");
    const linee = [...svg.querySelectorAll("path")];
    expect(linee.map((p) => [p.getAttribute("stroke"), p.getAttribute("stroke-dasharray")])).toEqual([
      ["#6b7280", "6 4"],
      ["#0d9488", null],
      ["#ea580c", "2 3"],
    ]);
    // PV has three points, EV stops before its missing value, AC starts after it.
    expect(linee.map((p) => (p.getAttribute("d")!.match(/[ML]/g) ?? []).join(""))).toEqual(["MLL", "ML", "ML"]);
  });

  test("points run from the left to the right grid margin; the zero line sits on the plot's bottom", () => {
    const svg = leggi(graficoSvg(curvaS));
    const pv = svg.querySelector("path")!.getAttribute("d")!;
    const punti = [...pv.matchAll(/[ML]([\d.]+),([\d.]+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
    expect(punti[0][0]).toBe(56);
    expect(punti[1][0]).toBe(400);
    expect(punti[2][0]).toBe(744);
    // Plot bottom = 300 - 32 - the legend's 20.
    expect(punti[0][1]).toBe(248);
    expect(punti[2][1]).toBeLessThan(punti[1][1]);
  });

  test("markers: a vertical line at its category, a horizontal one at its value with its label", () => {
    const svg = leggi(graficoSvg(curvaS));
    const linee = [...svg.querySelectorAll("line")].filter((l) => l.getAttribute("stroke") === "#111827");
    const [verticale, orizzontale] = linee;
    expect(verticale.getAttribute("x1")).toBe("400");
    expect(verticale.getAttribute("x2")).toBe("400");
    expect(orizzontale.getAttribute("y1")).toBe(orizzontale.getAttribute("y2"));
    expect(orizzontale.getAttribute("stroke-dasharray")).toBe("6 4");
    const etichette = [...svg.querySelectorAll("text")].map((t) => t.textContent);
    expect(etichette).toContain("BAC");
    // The value axis reaches the marker above the series.
    expect(Number(orizzontale.getAttribute("y1"))).toBeGreaterThanOrEqual(24);
  });

  test("the legend names every series; texts from the data are escaped", () => {
    const svg = graficoSvg({
      categorie: ["<a>", "b&c"],
      serie: [{ nome: "R&D <1>", colore: "#000", valori: [1, 2] }],
      legenda: true,
    });
    const doc = leggi(svg);
    const testi = [...doc.querySelectorAll("text")].map((t) => t.textContent);
    expect(testi).toEqual(expect.arrayContaining(["<a>", "b&c", "R&D <1>"]));
    expect(svg).not.toContain("<a>");
  });

  test("a marker at an unknown category draws nothing; no data still gives a valid, empty chart", () => {
    const svg = leggi(
      graficoSvg({ categorie: [], serie: [], marcatoriVerticali: [{ categoria: "x", colore: "#f00" }] }, 200, 100),
    );
    expect(svg.getAttribute("width")).toBe("200");
    expect(svg.querySelectorAll("path")).toHaveLength(0);
    expect([...svg.querySelectorAll("line")].some((l) => l.getAttribute("stroke") === "#f00")).toBe(false);
  });

  test("a value alone between gaps is a dot of its series' colour; runs stay lines", () => {
    const svg = leggi(
      graficoSvg({
        categorie: ["2025-03-03", "2025-03-04", "2025-03-05", "2025-03-06", "2025-03-07"],
        serie: [
          { nome: "CPI", colore: "#0d9488", valori: [null, 1.37] },
          { nome: "SPI", colore: "#ea580c", valori: [null, 0.9, null, 0.8, 0.85] },
        ],
      }),
    );
    expect([...svg.querySelectorAll("circle")].map((c) => c.getAttribute("fill"))).toEqual(["#0d9488", "#ea580c"]);
    const linee = [...svg.querySelectorAll("path")];
    expect(linee.map((p) => [p.getAttribute("stroke"), (p.getAttribute("d")!.match(/[ML]/g) ?? []).join("")])).toEqual([
      ["#ea580c", "ML"],
    ]);
  });

  test("the whole date axis shows: the last date ends inside the chart, and no label crowds it", () => {
    const categorie = Array.from({ length: 10 }, (_, i) => `2025-03-${String(i + 10)}`);
    const svg = leggi(graficoSvg({ categorie, serie: [{ nome: "PV", colore: "#000", valori: categorie.map(() => 1) }] }));
    const date = [...svg.querySelectorAll("text")].filter((t) => /^2025/.test(t.textContent ?? ""));
    const ultima = date.at(-1)!;
    expect(ultima.textContent).toBe("2025-03-19");
    expect(ultima.getAttribute("text-anchor")).toBe("end");
    expect(Number(ultima.getAttribute("x"))).toBeLessThanOrEqual(760);
    // Every other date is labelled, up to one step before the last.
    expect(date.map((t) => t.textContent)).toEqual(["2025-03-10", "2025-03-12", "2025-03-14", "2025-03-16", "2025-03-19"]);
  });

  test("the value axis is labelled with the given format on round steps", () => {
    const svg = leggi(
      graficoSvg({
        categorie: ["a", "b"],
        serie: [{ nome: "CPI", colore: "#0d9488", valori: [0.92, 1.05] }],
        formatoValore: (v) => v.toFixed(2),
      }),
    );
    const etichette = [...svg.querySelectorAll("text")].map((t) => t.textContent).filter((t) => /^\d/.test(t ?? ""));
    expect(etichette).toEqual(["0.00", "0.50", "1.00", "1.50"]);
  });
});
