// The page's borders, read from its imports: a screen folder uses no other
// screen folder, its tests included (what two screens share lives outside
// them); the engine is reached through its index only, so that the index
// lists all the engine offers the page; and only the services themselves,
// each area's `chiamate.ts` and the tests that stand in for them reach the
// transport or the functions that call a command, so that components render
// and dispatch and an area's calls are all in one place.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, normalize, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

interface Importazione {
  /** The imported module, resolved to a path under src/ without extension; null outside src/. */
  modulo: string | null;
  /** The names taken; "*" for a whole module (namespace, re-export, dynamic or side-effect import). */
  nomi: string[];
}

const TRASPORTO = "servizi/trasporto/trasporto";
const COMANDI = "servizi/trasporto/comandi";
const FUNZIONI_DI_CHIAMATA = new Set(["chiamaComando", "invocaComando", "eseguiChiamata", "comandoProgetto", "comando", "*"]);

function nomiDellaClausola(clausola: string): string[] {
  if (/^\s*type\s/.test(clausola)) return [];
  const graffe = /\{([^}]*)\}/.exec(clausola);
  const nomi = graffe
    ? graffe[1]
        .split(",")
        .map((n) => n.trim())
        .filter((n) => n !== "" && !n.startsWith("type "))
        .map((n) => n.split(/\s+as\s+/)[0])
    : [];
  if (/\*\s+as\s/.test(clausola) || /^\s*\*/.test(clausola)) nomi.push("*");
  const predefinito = clausola.replace(/\{[^}]*\}/, "").replace(/\*\s+as\s+\w+/, "").replace(/,/g, "").trim();
  if (predefinito !== "") nomi.push("default");
  return nomi;
}

/** The imports of a source at `file` (a path under src/). */
function importazioni(file: string, testo: string): Importazione[] {
  const risolvi = (percorsoImportato: string) => {
    if (!percorsoImportato.startsWith(".")) return null;
    const p = normalize(join(dirname(file), percorsoImportato)).replace(/\.(tsx?|css)$/, "").replace(/\/index$/, "");
    return p.startsWith("..") ? null : p;
  };
  const elenco: Importazione[] = [];
  for (const m of testo.matchAll(/^\s*(import|export)\s+([^;"()=]*?)\s+from\s+"([^"]+)"/gm)) {
    const nomi = m[1] === "export" ? ["*"] : nomiDellaClausola(m[2]);
    elenco.push({ modulo: risolvi(m[3]), nomi });
  }
  for (const m of testo.matchAll(/\bimport\s*\(\s*"([^"]+)"\s*\)|^\s*import\s+"([^"]+)"/gm)) {
    elenco.push({ modulo: risolvi(m[1] ?? m[2]), nomi: ["*"] });
  }
  return elenco.map((i) => ({ ...i, modulo: i.modulo === null ? null : i.modulo.replace(/\/index$/, "") }));
}

/** What a source does against the borders, one line each. */
function violazioni(file: string, testo: string): string[] {
  const trovate: string[] = [];
  const cartellaSchermata = /^schermate\/([^/]+)\//.exec(file)?.[1];
  // Tests may stand in for the transport.
  const puoChiamare = file.startsWith("servizi/") || /(^|\/)chiamate\.ts$/.test(file) || /\.test\.tsx?$/.test(file);
  for (const { modulo, nomi } of importazioni(file, testo)) {
    if (modulo === null) continue;
    const altra = /^schermate\/([^/]+)\//.exec(modulo)?.[1];
    if (cartellaSchermata !== undefined && altra !== undefined && altra !== cartellaSchermata) {
      trovate.push(`${file} imports ${modulo}, another screen's folder`);
    }
    if (modulo.startsWith("engine/") && !file.startsWith("engine/")) {
      trovate.push(`${file} imports ${modulo}, not the engine's index`);
    }
    if (puoChiamare) continue;
    if (modulo === TRASPORTO) trovate.push(`${file} imports the transport`);
    const chiamate = modulo === COMANDI ? nomi.filter((n) => FUNZIONI_DI_CHIAMATA.has(n)) : [];
    if (chiamate.length > 0) trovate.push(`${file} calls commands directly (${chiamate.join(", ")})`);
  }
  return trovate;
}

const SRC = dirname(fileURLToPath(import.meta.url));

function sorgenti(cartella: string): string[] {
  return readdirSync(cartella, { withFileTypes: true }).flatMap((voce) => {
    const percorso = join(cartella, voce.name);
    if (voce.isDirectory()) return sorgenti(percorso);
    return /\.tsx?$/.test(voce.name) ? [relative(SRC, percorso)] : [];
  });
}

describe("the page's borders", () => {
  it("hold in every source", () => {
    const trovate = sorgenti(SRC).flatMap((file) => violazioni(file, readFileSync(join(SRC, file), "utf8")));
    expect(trovate).toEqual([]);
  });

  it.each([
    ["schermate/a/Vista.tsx", 'import { x } from "../b/regole";', ["another screen's folder"]],
    ["schermate/a/sotto/Vista.tsx", 'import "../../b/b.css";', ["another screen's folder"]],
    ["schermate/a/Vista.tsx", 'const M = lazy(() => import("../b/Altra"));', ["another screen's folder"]],
    ["schermate/a/Vista.tsx", 'import { x } from "./sotto/regole";\nimport { y } from "../../regole/y";', []],
    ["schermate/a/Vista.tsx", 'import {\n  eseguiModifica,\n  chiamaComando as c,\n} from "../../servizi/trasporto/comandi";', ["directly (chiamaComando)"]],
    ["schermate/a/Vista.tsx", 'import * as comandi from "../../servizi/trasporto/comandi";', ["directly (*)"]],
    ["shell/Barra.tsx", 'import { invokeShell } from "../servizi/trasporto/trasporto";', ["the transport"]],
    ["schermate/a/uso.ts", 'import { invoke } from "../../servizi/trasporto/trasporto";', ["the transport"]],
    ["schermate/a/Vista.tsx", 'import { eseguiModifica, type ComandoProgetto } from "../../servizi/trasporto/comandi";', []],
    ["schermate/a/chiamate.ts", 'import { chiamaComando } from "../../servizi/trasporto/comandi";', []],
    ["schermate/a/Vista.test.tsx", 'vi.mock("../../servizi/trasporto/trasporto");\nimport { invoke } from "../../servizi/trasporto/trasporto";', []],
    ["schermate/a/Vista.test.tsx", 'import { x } from "../b/regole";', ["another screen's folder"]],
    ["servizi/stato/progetto.ts", 'import { invocaComando } from "../trasporto/comandi";', []],
    ["workbook/avvisi.ts", 'import { computeEvm } from "../engine/misure";', ["not the engine's index"]],
    ["schermate/a/Vista.tsx", 'import type { Dizionario } from "../../engine/dizionario";', ["not the engine's index"]],
    ["schermate/a/Vista.test.ts", 'import { voce } from "../../engine/dizionario";', ["not the engine's index"]],
    ["schermate/a/Vista.tsx", 'import { computeEvm } from "../../engine";\nimport { voce } from "../../engine/index";', []],
    ["engine/stima.ts", 'import { computeEvm } from "./misure";', []],
  ])("%s: %s", (file, testo, attese) => {
    const trovate = violazioni(file, testo);
    expect(trovate).toHaveLength(attese.length);
    attese.forEach((attesa, i) => expect(trovate[i]).toContain(attesa));
  });
});
