// @vitest-environment jsdom
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { beforeAll, describe, expect, test, vi } from "vitest";
import { SceltaConRicerca, vociTrovate, type VoceScelta } from "./SceltaConRicerca";

beforeAll(() => {
  // jsdom lays nothing out: the list gets the height of its eight rows.
  Object.defineProperty(HTMLElement.prototype, "clientHeight", { configurable: true, get: () => 224 });
});

const molte: VoceScelta[] = Array.from({ length: 50_000 }, (_, i) => ({ valore: String(i + 1), etichetta: `${i + 1} · Task ${i + 1}` }));
const poche: VoceScelta[] = [
  { valore: "1", etichetta: "1 · Scavo" },
  { valore: "2", etichetta: "2 · Getto pilastri" },
  { valore: "3", etichetta: "3 · Getto solaio" },
];

function scelta(voci: readonly VoceScelta[], iniziale = "") {
  const onScegli = vi.fn();
  function Prova() {
    const [valore, setValore] = useState(iniziale);
    return (
      <>
        <label htmlFor="prova">Task</label>
        <SceltaConRicerca
          id="prova"
          voci={voci}
          valore={valore}
          etichettaRicerca="Search tasks"
          onScegli={(v) => {
            onScegli(v);
            setValore(v);
          }}
        />
      </>
    );
  }
  render(<Prova />);
  return { onScegli, pulsante: screen.getByLabelText("Task") };
}

const ricerca = () => screen.getByRole("combobox", { name: "Search tasks" }) as HTMLInputElement;
const opzioni = () => screen.queryAllByRole("option").map((o) => o.textContent);
const attiva = () => document.getElementById(ricerca().getAttribute("aria-activedescendant") ?? "")?.textContent;
const tasto = (elemento: Element, key: string) => act(async () => void fireEvent.keyDown(elemento, { key }));

describe("vociTrovate", () => {
  test.each([
    ["", ["1 · Scavo", "2 · Getto pilastri", "3 · Getto solaio"]],
    ["getto", ["2 · Getto pilastri", "3 · Getto solaio"]],
    ["  SOLAIO  getto ", ["3 · Getto solaio"]],
    ["3 getto", ["3 · Getto solaio"]],
    ["pilastri solaio", []],
  ])("%j", (testo, attese) => {
    const minuscole = poche.map((v) => v.etichetta.toLowerCase());
    expect(vociTrovate(poche, minuscole, testo).map((v) => v.etichetta)).toEqual(attese);
  });
});

describe("SceltaConRicerca", () => {
  test("fifty thousand items draw only the rows in view; the search narrows them and a click picks", async () => {
    const { onScegli, pulsante } = scelta(molte);
    expect(pulsante.textContent).toBe("— choose —");
    await act(async () => fireEvent.click(pulsante));
    // The popover moves the focus a frame after it opens.
    await waitFor(() => expect(document.activeElement).toBe(ricerca()));
    expect(opzioni().length).toBeGreaterThanOrEqual(8);
    expect(opzioni().length).toBeLessThan(20);
    expect(screen.getAllByRole("option")[0].getAttribute("aria-setsize")).toBe("50000");

    fireEvent.change(ricerca(), { target: { value: "task 4999" } });
    expect(opzioni().slice(0, 3)).toEqual(["4999 · Task 4999", "14999 · Task 14999", "24999 · Task 24999"]);
    expect(screen.getAllByRole("option")[0].getAttribute("aria-setsize")).toBe("15");
    fireEvent.change(ricerca(), { target: { value: "49993" } });
    expect(opzioni()).toEqual(["49993 · Task 49993"]);
    await act(async () => fireEvent.click(screen.getByRole("option", { name: "49993 · Task 49993" })));
    expect(onScegli).toHaveBeenCalledWith("49993");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(pulsante.textContent).toBe("49993 · Task 49993");
  });

  test("from the keyboard: Down opens at the chosen item, arrows and pages move, Enter picks and gives the focus back", async () => {
    const { onScegli, pulsante } = scelta(molte, "20");
    pulsante.focus();
    await tasto(pulsante, "ArrowDown");
    expect(attiva()).toBe("20 · Task 20");
    expect(screen.getByRole("option", { name: "20 · Task 20" }).getAttribute("aria-selected")).toBe("true");
    await tasto(ricerca(), "ArrowDown");
    await tasto(ricerca(), "PageDown");
    expect(attiva()).toBe("29 · Task 29");
    await tasto(ricerca(), "ArrowUp");
    for (let i = 0; i < 3; i++) await tasto(ricerca(), "PageUp");
    expect(attiva()).toBe("4 · Task 4");
    await tasto(ricerca(), "PageUp");
    expect(attiva()).toBe("1 · Task 1");
    await tasto(ricerca(), "ArrowUp");
    expect(attiva()).toBe("1 · Task 1");
    await tasto(ricerca(), "Enter");
    expect(onScegli).toHaveBeenCalledExactlyOnceWith("1");
    expect(screen.queryByRole("listbox")).toBeNull();
    await waitFor(() => expect(document.activeElement).toBe(pulsante));
  });

  test("a letter typed on the button starts the search; Enter on no match picks nothing and submits nothing; Escape closes", async () => {
    const { onScegli, pulsante } = scelta(poche, "1");
    pulsante.focus();
    await tasto(pulsante, "g");
    expect(ricerca().value).toBe("g");
    expect(opzioni()).toEqual(["2 · Getto pilastri", "3 · Getto solaio"]);
    expect(attiva()).toBe("2 · Getto pilastri");
    fireEvent.change(ricerca(), { target: { value: "gru" } });
    expect(screen.getByRole("status").textContent).toBe("No match.");
    expect(ricerca().hasAttribute("aria-activedescendant")).toBe(false);
    // Enter is kept from the form around the field even when it picks nothing.
    expect(fireEvent.keyDown(ricerca(), { key: "Enter" })).toBe(false);
    await tasto(ricerca(), "Escape");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(onScegli).not.toHaveBeenCalled();
    expect(pulsante.textContent).toBe("1 · Scavo");
  });
});
