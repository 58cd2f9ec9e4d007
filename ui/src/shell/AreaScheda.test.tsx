// @vitest-environment jsdom
// The active tab's area: its rendering guard, what a tab of an id no screen
// has shows, and the empty strip.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, test, vi } from "vitest";
import { statoLayout } from "../servizi/stato/statoLayout";
import { AreaScheda } from "./AreaScheda";
import { GuardiaRendering } from "./GuardiaRendering";
import { SCHERMATE } from "./schermate";
import { contenutoDi } from "./contenuti";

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

  test("every screen of the registry has its content", () => {
    expect(SCHERMATE.filter((s) => contenutoDi(s.id) === undefined).map((s) => s.id)).toEqual([]);
  });

  // An id shaped like an object member is no screen either, not a component.
  test.each([["vecchia-schermata", "Old screen"], ["constructor", "C"]])("a tab of %s says no screen has its id, under its title", (screenId, titolo) => {
    statoLayout.setState({ tabs: [{ id: "t-1", screenId, title: titolo }], activeTabId: "t-1" });
    render(<AreaScheda />);
    expect(screen.getByRole("heading", { name: titolo })).toBeTruthy();
    expect(screen.getByRole("status").textContent).toContain(`Orvanta has no screen with the id "${screenId}".`);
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
