// @vitest-environment jsdom
// The active tab's area: its rendering guard, the placeholder for screens
// not in this version, and the empty strip.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { statoLayout } from "../servizi/stato/statoLayout";
import { AreaScheda } from "./AreaScheda";
import { GuardiaRendering } from "./GuardiaRendering";
import { TESTO_IN_ARRIVO } from "./SchermataInArrivo";

beforeEach(() => statoLayout.setState({ tabs: [], activeTabId: null }));

function Rotta(): never {
  throw new Error("cella fuori intervallo");
}

describe("the rendering guard", () => {
  test.each([
    ["scheda", "tab"],
    ["finestra", "window"],
  ] as const)("the %s guard replaces the failed part, logs it and offers Reload", (tipo, parte) => {
    const console_ = vi.spyOn(console, "error").mockImplementation(() => {});
    const chiudi = vi.fn();
    render(
      <GuardiaRendering tipo={tipo} onChiudiScheda={chiudi}>
        <Rotta />
      </GuardiaRendering>,
    );
    expect(screen.getByText("Something went wrong in the interface.")).toBeTruthy();
    expect(
      screen.getByText(
        `The project file on disk hasn't been touched — only this ${parte} needs a fresh start. Reload, then reopen the project if it doesn't come back on its own.`,
      ),
    ).toBeTruthy();
    expect(screen.getByRole("button", { name: "Reload" })).toBeTruthy();
    expect(screen.getByText("Error details").closest("details")?.open).toBe(false);
    expect(screen.getByText(/cella fuori intervallo/, { selector: "pre" })).toBeTruthy();
    expect(console_.mock.calls.some((c) => c[0] === "Errore di rendering non gestito:")).toBe(true);
    const chiudiScheda = screen.queryByRole("button", { name: "Close tab" });
    if (tipo === "scheda") {
      fireEvent.click(chiudiScheda!);
      expect(chiudi).toHaveBeenCalledOnce();
    } else {
      expect(chiudiScheda).toBeNull();
    }
  });
});

describe("AreaScheda", () => {
  test("no tab: the hint to open a screen", () => {
    render(<AreaScheda />);
    expect(screen.getByText("No tab open. Use Ctrl+K to open a screen.")).toBeTruthy();
  });

  test.each([["vecchia-schermata", "Old screen", false]])("a tab of %s shows the placeholder with its title (icon: %s)", (screenId, titolo, conIcona) => {
    statoLayout.setState({ tabs: [{ id: "t-1", screenId, title: titolo }], activeTabId: "t-1" });
    const { container } = render(<AreaScheda />);
    expect(screen.getByRole("heading", { name: titolo })).toBeTruthy();
    expect(screen.getByText(TESTO_IN_ARRIVO)).toBeTruthy();
    expect(container.querySelector(".in-arrivo svg") !== null).toBe(conIcona);
  });

  test("a tab id shaped like an object member is a screen still to come, not a component", () => {
    statoLayout.setState({ tabs: [{ id: "t-1", screenId: "constructor", title: "C" }], activeTabId: "t-1" });
    render(<AreaScheda />);
    expect(screen.getByText(TESTO_IN_ARRIVO)).toBeTruthy();
  });

  test("switching tabs rebuilds the screen from scratch", () => {
    statoLayout.setState({
      tabs: [
        { id: "a", screenId: "vecchia-schermata", title: "Old screen" },
        { id: "b", screenId: "forecast", title: "Forecast" },
      ],
      activeTabId: "a",
    });
    const { container } = render(<AreaScheda />);
    const primo = container.firstElementChild;
    act(() => statoLayout.getState().setActiveTab("b"));
    act(() => statoLayout.getState().setActiveTab("a"));
    expect(container.firstElementChild).not.toBe(primo);
  });
});
