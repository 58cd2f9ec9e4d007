// @vitest-environment jsdom
import { act, fireEvent, render, screen } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { type AreaMarkdown, EditorMarkdownDocumento, PAUSA_LETTURA_MS } from "./EditorMarkdownDocumento";

beforeEach(() => void vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] }));
afterEach(() => void vi.useRealTimers());

const onCambia = vi.fn<(testo: string) => void>();
beforeEach(() => onCambia.mockClear());

function apri(valore = "# Body") {
  const ref = createRef<AreaMarkdown>();
  const vista = render(<EditorMarkdownDocumento ref={ref} valore={valore} onCambia={onCambia} etichetta="Document body" />);
  const area = screen.getByLabelText("Document body") as HTMLTextAreaElement;
  const ridisegna = (v: string) => vista.rerender(<EditorMarkdownDocumento ref={ref} valore={v} onCambia={onCambia} etichetta="Document body" />);
  const digita = (testo: string) => fireEvent.input(area, { target: { value: testo } });
  const aspetta = (ms: number) => act(() => vi.advanceTimersByTime(ms));
  return { ref, vista, area, ridisegna, digita, aspetta };
}

test("keys are read once the typing pauses, the last text once", async () => {
  const { area, digita, aspetta } = apri();
  expect(area.value).toBe("# Body");
  digita("# Body!");
  await aspetta(PAUSA_LETTURA_MS - 1);
  digita("# Body!!");
  await aspetta(PAUSA_LETTURA_MS - 1);
  expect(onCambia).not.toHaveBeenCalled();
  await aspetta(1);
  expect(onCambia.mock.calls).toEqual([["# Body!!"]]);
  // Nothing typed since: nothing more to read.
  await aspetta(PAUSA_LETTURA_MS);
  expect(onCambia).toHaveBeenCalledTimes(1);
});

test.each([
  ["the area loses the focus", ({ area }: ReturnType<typeof apri>) => fireEvent.blur(area)],
  ["the caller asks before saving", ({ ref }: ReturnType<typeof apri>) => ref.current!.leggi()],
  ["the area goes", ({ vista }: ReturnType<typeof apri>) => vista.unmount()],
])("keys not read yet are handed over at once when %s", (_caso, evento) => {
  const editor = apri();
  editor.digita("# Body, last keys");
  evento(editor);
  expect(onCambia.mock.calls).toEqual([["# Body, last keys"]]);
});

test("the caller's own text coming back never rewrites the area; a text from outside does, dropping keys not read", async () => {
  const { area, ridisegna, digita, aspetta } = apri();
  digita("typed");
  await aspetta(PAUSA_LETTURA_MS);
  digita("typed more");
  // A render with the text read before, while the newer keys wait.
  ridisegna("typed");
  expect(area.value).toBe("typed more");

  ridisegna("# From the template");
  expect(area.value).toBe("# From the template");
  await aspetta(PAUSA_LETTURA_MS);
  expect(onCambia.mock.calls).toEqual([["typed"]]);
});

test("a toolbar insertion goes into the area and out at once, keeping the focus and placing the cursor", () => {
  const { area } = apri("one");
  area.setSelectionRange(3, 3);
  fireEvent.click(screen.getByRole("button", { name: "Page break" }));
  expect(area.value).toBe("one\n\n<!-- pagebreak -->");
  expect(onCambia.mock.calls).toEqual([["one\n\n<!-- pagebreak -->"]]);
  expect([document.activeElement, area.selectionStart]).toEqual([area, area.value.length]);
});
