import { describe, expect, test } from "vitest";
import { DATA_NON_RICONOSCIUTA } from "../../componenti/CampoData";
import { FORME_NUMERO } from "../../servizi/formati/numeri";
import { argomentiInvio } from "./invio";
import type { ModificaRiga } from "./modificheRighe";

const vuota: ModificaRiga = { pct: "", inizio: "", fine: "", ac: "", ore: "", nota: "", fileAllegato: null };

describe("Submit for approval: every field typed is sent or refused", () => {
  test("emptied fields keep their meaning: New % 0, no dates, no hours, the computed AC", () => {
    expect(argomentiInvio("7", vuota, 500)).toEqual({
      ok: true,
      argomenti: { uid: "7", pct: 0, inizio: null, fine: null, ore: null, ac: 500, nota: null },
    });
    expect(argomentiInvio("7", vuota, null)).toMatchObject({ ok: true, argomenti: { ac: null } });
  });

  test("typed values are read in every accepted form; an AC typed wins over the computed one", () => {
    const m = { ...vuota, pct: "33", inizio: "1.3.2025", fine: "20250315", ore: "10,5", ac: "1.200,5", nota: "**ok**" };
    expect(argomentiInvio("7", m, 500)).toEqual({
      ok: true,
      argomenti: { uid: "7", pct: 33, inizio: "2025-03-01", fine: "2025-03-15", ore: 10.5, ac: 1200.5, nota: "**ok**" },
    });
  });

  test.each([
    [{ pct: "trenta" }, `New %: ${FORME_NUMERO}.`],
    [{ inizio: "31.02.2025" }, `Actual start: ${DATA_NON_RICONOSCIUTA}`],
    [{ fine: "domani" }, `Actual finish: ${DATA_NON_RICONOSCIUTA}`],
    [{ ore: "1,250.5" }, `Actual hours: ${FORME_NUMERO}.`],
    [{ ore: "7,25" }, "Actual hours: use steps of 0.5."],
    [{ ac: "12 €" }, `Cumulative AC (€): ${FORME_NUMERO}.`],
    [{ ac: "0.005" }, "Cumulative AC (€): use steps of 0.01."],
    [{ ore: "-1" }, "Actual hours: use 0 or more."],
  ])("%j is refused naming the field", (campi, errore) => {
    expect(argomentiInvio("7", { ...vuota, ...campi }, 500)).toEqual({ ok: false, errore });
  });

  test.each(["0.07", "1.10", "1155.55", "1155,55"])("AC %s passes the cent check", (ac) => {
    expect(argomentiInvio("7", { ...vuota, ac }, null).ok).toBe(true);
  });
});
