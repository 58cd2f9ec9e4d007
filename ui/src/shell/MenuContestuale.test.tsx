// @vitest-environment jsdom
import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, test } from "vitest";
import { elencoAvvisi } from "../servizi/stato/avvisi";
import { versioneDati } from "../servizi/stato/versioneDati";
import { MenuContestuale, posizioneMenu } from "./MenuContestuale";

beforeEach(() => {
  elencoAvvisi.setState({ avvisi: [] });
  versioneDati.setState({ versione: 0 });
});

describe("posizioneMenu", () => {
  test.each([
    [[100, 100], [100, 100]],
    [[990, 100], [840, 100]],
    [[100, 790], [100, 752]],
    [[1000, 800], [840, 752]],
  ])("%o in a 1000 × 800 window → %o", ([x, y], [ax, ay]) => {
    expect(posizioneMenu(x, y, 1000, 800)).toEqual({ x: ax, y: ay });
  });
});

describe("MenuContestuale", () => {
  const apri = () => act(() => void fireEvent.contextMenu(document.body, { clientX: 20, clientY: 30 }));
  const voce = () => screen.queryByRole("menuitem", { name: /Refresh/ });

  test("a right click shows Refresh (F5) in place of the view's menu; choosing it refreshes", () => {
    render(<MenuContestuale />);
    const evento = new MouseEvent("contextmenu", { bubbles: true, cancelable: true, clientX: 20, clientY: 30 });
    act(() => void document.body.dispatchEvent(evento));
    expect(evento.defaultPrevented).toBe(true);
    expect(voce()?.textContent).toBe("RefreshF5");
    // A pointer presses on the label inside the entry, then clicks.
    const etichetta = screen.getByText("Refresh");
    fireEvent.mouseDown(etichetta);
    fireEvent.click(etichetta);
    expect(voce()).toBeNull();
    expect(versioneDati.getState().versione).toBe(1);
    expect(elencoAvvisi.getState().avvisi.map((a) => a.title)).toEqual(["Data refreshed"]);
  });

  test.each([
    ["Escape", () => fireEvent.keyDown(window, { key: "Escape" })],
    ["a click elsewhere", () => fireEvent.mouseDown(document.body)],
    ["losing focus", () => fireEvent.blur(window)],
    ["scrolling", () => fireEvent.scroll(document)],
  ])("%s closes it without refreshing", (_, chiudi) => {
    render(<MenuContestuale />);
    apri();
    expect(voce()).not.toBeNull();
    act(() => void chiudi());
    expect(voce()).toBeNull();
    expect(versioneDati.getState().versione).toBe(0);
  });
});
