// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { hashReport } from "../../report";
import type { RigaStoricoProgetto, VoceOpenPoint, VocePunchList } from "../../servizi/trasporto/risultati";
import { costruisciDatiReport } from "../../report/stato/datiReport";
import { SEZIONI_PREDEFINITE, type FlagSezioni } from "../../report/stato/sezioniReport";
import { corpoMaster, costruisciMaster, partiPeriodo, type GiornoMaster, type IngressiMaster } from "./documentoMaster";
import { periodoPredefinito, periodoValido } from "./periodo";

const OSTILE = `<b>x</b> "q" & co`;
const FUGGITO = "&lt;b&gt;x&lt;/b&gt; &quot;q&quot; &amp; co";

const dati = costruisciDatiReport(
  {
    monitoraggio: {
      wbs: [{ codice: "1", budget: 1000 }],
      task: [{ uid: "T1", wbs: "1", filone: null, riepilogo: false, inizio: "2026-12-01", fine: "2026-12-31", costoBaseline: 1000 }],
      snapshot: [{ data: "2026-12-10", etichetta: null, sorgente: "manuale", righe: [{ uid: "T1", pct: 0.3, ac: 250 }] }],
      checkpoint: [],
    },
    riserve: null,
    filoni: [],
    problemi: [],
    snapshot: [],
    storico: [],
    perimetri: [],
  },
  {
    nomeProgetto: OSTILE,
    snapshotId: null,
    statusDate: "2026-12-10",
    statusDateState: "bozza",
    scopeId: null,
    perimetro: "Whole project",
    baseline: "Startup",
  },
  "2.3.0",
);

const NESSUNA = Object.fromEntries(Object.keys(SEZIONI_PREDEFINITE).map((k) => [k, false])) as FlagSezioni;

const giorno = (id: number, data: string, nota: string | null, campi: GiornoMaster["campi"] = []): GiornoMaster => ({
  giorno: { id, data, nota },
  campi,
});

const voce = (id: number, taskUid: string): RigaStoricoProgetto => ({
  id,
  taskUid,
  taskNome: OSTILE,
  statusDate: "2026-12-12",
  registratoIl: "2026-12-12T08:00:00Z",
  stato: "inviato",
  pct: 40,
  inizioEffettivo: null,
  fineEffettiva: null,
  ac: null,
  ore: null,
  notaAutore: null,
  notaRifiuto: null,
  allegati: [],
});

const punch = (id: number, state: string, altri: Partial<VocePunchList> = {}): VocePunchList => ({
  id,
  taskUid: null,
  taskNome: null,
  description: OSTILE,
  category: OSTILE,
  severity: "major",
  ownerUid: "rossi",
  ownerNome: OSTILE,
  dueDate: "2026-12-20",
  state,
  createdByNome: null,
  createdAt: "2026-12-01T00:00:00Z",
  closedAt: null,
  verifiedByNome: null,
  verifiedAt: null,
  ...altri,
});

const openPoint = (id: number, state: string): VoceOpenPoint => {
  const { category: _c, severity: _s, ...resto } = punch(id, state);
  return { ...resto, priority: "high" };
};

function ingressi(altri: Partial<IngressiMaster> = {}): IngressiMaster {
  return {
    da: "2026-12-07",
    a: "2026-12-14",
    giorni: [
      giorno(2, "2026-12-14", "**Getto** <b>x</b> & co", [
        { campoId: 1, nome: OSTILE, tipo: "text", valore: OSTILE },
        { campoId: 2, nome: "Pioggia", tipo: "boolean", valore: "1" },
        { campoId: 3, nome: "Gelo", tipo: "boolean", valore: "0" },
        { campoId: 4, nome: "Vuoto", tipo: "number", valore: null },
        { campoId: 6, nome: "Getto", tipo: "number", valore: "1250.5" },
        { campoId: 5, nome: "Diario", tipo: "markdown", valore: "- uno\n- <script>alert(1)</script>" },
      ]),
      giorno(1, "2026-12-08", null, [{ campoId: 4, nome: "Vuoto", tipo: "number", valore: null }]),
    ],
    nonCollegate: [voce(7, "T1")],
    dati,
    sezioni: NESSUNA,
    allegati: { punchList: true, openPoint: true },
    punch: [punch(1, "open"), punch(2, "closed"), punch(3, "in_progress", { severity: "strana", taskUid: "T1" })],
    openPoint: [openPoint(4, "verified"), openPoint(5, "open")],
    azienda: OSTILE,
    autore: OSTILE,
    ...altri,
  };
}

const GENERATO = new Date("2026-12-14T10:00:00Z");
const html = (testo: string) => new DOMParser().parseFromString(testo, "text/html");
const testi = (radice: ParentNode, selettore: string) => [...radice.querySelectorAll(selettore)].map((e) => e.textContent);
const sezione = (doc: Document, titolo: string) => [...doc.querySelectorAll("section")].find((s) => s.querySelector("h2")?.textContent === titolo);
const righe = (s: Element | undefined) =>
  [...(s?.querySelectorAll(":scope > table > tbody > tr") ?? [])].map((r) => [...r.children].map((c) => c.textContent));

describe("master report document", () => {
  it("days by date, then the unlinked entries, the switched-on sections in their order, then the attachments", async () => {
    const doc = html(await costruisciMaster(ingressi({ sezioni: { ...NESSUNA, glossario: true, riepilogo: true } }), GENERATO));
    expect(testi(doc, "section > h2")).toEqual([
      "Daily report — 08/12/2026",
      "Daily report — 14/12/2026",
      "Progress history (not part of a daily report)",
      "Executive summary",
      "KPI glossary",
      "Attachment 1 — Punch List",
      "Attachment 2 — Open Points",
    ]);
    expect(doc.querySelectorAll("section.allegato")).toHaveLength(2);
    expect(doc.title).toBe(`${OSTILE} — Master Report`);
    expect(testi(doc, ".intestazione > div:first-child > div")).toEqual([
      "Master report · Period 2026-12-07 → 2026-12-14",
      "2 daily reports · 1 unlinked progress entry",
      "Attachment 1 — Punch List · Attachment 2 — Open Points",
    ]);
  });

  it("a day: its note as sanitised Markdown or the muted line, the fields with a value only, Yes and No", async () => {
    const doc = html(await corpoMaster(ingressi()));
    const vuoto = sezione(doc, "Daily report — 08/12/2026")!;
    expect(testi(vuoto, "p.muto")).toEqual(["No note recorded."]);
    expect(vuoto.querySelector("table")).toBeNull();
    const pieno = sezione(doc, "Daily report — 14/12/2026")!;
    expect(pieno.querySelector(".contenuto-ricco strong")?.textContent).toBe("Getto");
    expect(righe(pieno)).toEqual([
      [OSTILE, OSTILE],
      ["Pioggia", "Yes"],
      ["Gelo", "No"],
      ["Getto", "1.250,5"],
      // Markdown typed as HTML stays text.
      ["Diario", expect.stringMatching(/^\s*uno\s+<script>alert\(1\)<\/script>\s*$/)],
    ]);
    expect(pieno.querySelector("script")).toBeNull();
  });

  it.each([
    [0, 0, "0 daily reports · 0 unlinked progress entries"],
    [1, 1, "1 daily report · 1 unlinked progress entry"],
    [2, 3, "2 daily reports · 3 unlinked progress entries"],
  ])("%i days and %i entries: %s", async (nGiorni, nVoci, riga) => {
    const i = ingressi({
      giorni: Array.from({ length: nGiorni }, (_, k) => giorno(k + 1, `2026-12-0${k + 8}`, null)),
      nonCollegate: Array.from({ length: nVoci }, (_, k) => voce(k + 1, "T1")),
    });
    expect(testi(html(await costruisciMaster(i, GENERATO)), ".intestazione > div:first-child > div")[1]).toBe(riga);
  });

  it.each([
    [{ punchList: true, openPoint: false }, ["Attachment 1 — Punch List"], "Attachment 1 — Punch List"],
    [{ punchList: false, openPoint: true }, ["Attachment 2 — Open Points"], "Attachment 2 — Open Points"],
    [{ punchList: false, openPoint: false }, [], undefined],
  ])("attachments %j: their sections and header line", async (allegati, titoli, riga) => {
    const doc = html(await costruisciMaster(ingressi({ allegati }), GENERATO));
    expect(testi(doc, "section.allegato > h2")).toEqual(titoli);
    expect(testi(doc, ".intestazione > div:first-child > div")[2]).toBe(riga);
  });

  it("the attachments list the outstanding items only, with readable words", async () => {
    const doc = html(await corpoMaster(ingressi()));
    expect(righe(sezione(doc, "Attachment 1 — Punch List"))).toEqual([
      ["Major", "—", OSTILE, OSTILE, OSTILE, "20/12/2026", "Open"],
      ["strana", "T1", OSTILE, OSTILE, OSTILE, "20/12/2026", "In progress"],
    ]);
    expect(righe(sezione(doc, "Attachment 2 — Open Points"))).toEqual([["High", "—", OSTILE, OSTILE, "20/12/2026", "Open"]]);
    const vuoti = html(await corpoMaster(ingressi({ punch: [punch(1, "verified")], openPoint: [] })));
    expect(testi(vuoti, "section.allegato p.muto")).toEqual(["No punch item outstanding.", "No open point outstanding."]);
  });

  it("every inserted text is escaped: no tag, quote or ampersand of the user's reaches the document raw", async () => {
    const testo = await costruisciMaster(ingressi({ sezioni: SEZIONI_PREDEFINITE }), GENERATO);
    expect(testo).not.toContain("<b>x</b>");
    expect(testo).not.toContain('"q"');
    expect(testo).not.toContain("& co");
    expect(testo).toContain(FUGGITO);
    const doc = html(testo);
    expect(doc.querySelector("b, script")).toBeNull();
    expect(doc.querySelector(".meta")?.textContent).toContain(`By ${OSTILE}`);
  });

  it("the footer's hash is the body's; the same inputs give it again and one changed value another", async () => {
    const corpo = await corpoMaster(ingressi());
    const doc = await costruisciMaster(ingressi(), GENERATO);
    const hash = await hashReport(corpo);
    expect(html(doc).querySelector(".piede-pagina")?.textContent).toBe(`Report hash ${hash} · app 2.3.0 · generated 14/12/2026`);
    expect(await costruisciMaster(ingressi(), GENERATO)).toBe(doc);
    // The period's parts written ahead give the same document.
    expect(await costruisciMaster(ingressi(), GENERATO, await partiPeriodo(ingressi()))).toBe(doc);
    // Company and author stay outside the body.
    expect(await hashReport(await corpoMaster(ingressi({ azienda: "Altra", autore: "Bianchi" })))).toBe(hash);
    const cambiato = ingressi();
    cambiato.giorni = [giorno(1, "2026-12-08", null, [{ campoId: 4, nome: "Vuoto", tipo: "number", valore: "3" }]), cambiato.giorni[0]];
    expect(await hashReport(await corpoMaster(cambiato))).not.toBe(hash);
  });
});

describe("master report period", () => {
  it("defaults to the UTC date seven days back through today's, whatever the local time", () => {
    expect(periodoPredefinito(new Date("2026-12-14T23:59:59Z"))).toEqual({ da: "2026-12-07", a: "2026-12-14" });
    expect(periodoPredefinito(new Date("2027-01-03T00:00:00Z"))).toEqual({ da: "2026-12-27", a: "2027-01-03" });
  });

  it.each([
    ["2026-12-07", "2026-12-14", true],
    ["2026-12-14", "2026-12-14", true],
    ["2026-12-15", "2026-12-14", false],
    ["", "2026-12-14", false],
  ])("%s → %s valid: %s", (da, a, valido) => {
    expect(periodoValido(da, a)).toBe(valido);
  });
});
