// @vitest-environment jsdom
import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { beforeAll, describe, expect, test } from "vitest";
import { EditorNota } from "./EditorNota";

// The Markdown renderer loads on first use; loading it first keeps the
// drawn notes from waiting on a busy machine.
beforeAll(() => import("./TestoMarkdown"));

function Prova({ iniziale = "" }: { iniziale?: string }) {
  const [nota, setNota] = useState(iniziale);
  return <EditorNota valore={nota} onCambia={setNota} titolo="Note — 7 Scavo" segnaposto="Optional note…" etichetta="Note for 7" />;
}

const apri = () => fireEvent.click(screen.getByRole("button", { name: "Note for 7" }));
const area = () => screen.getByRole("textbox", { name: "Note text" }) as HTMLTextAreaElement;

describe("EditorNota", () => {
  test("the compact line shows the placeholder, then the note on one line with the whole note as its tooltip", () => {
    render(<Prova />);
    expect(screen.getByRole("button", { name: "Note for 7" }).textContent).toBe("Optional note…");
    apri();
    expect(screen.getByRole("dialog", { name: "Note — 7 Scavo" })).toBeTruthy();
    expect(screen.getByLabelText("Preview").textContent).toBe("Preview");
    fireEvent.change(area(), { target: { value: "line one\n\n  line two" } });
    fireEvent.click(screen.getByRole("button", { name: "Done" }));
    const riga = screen.getByRole("button", { name: "Note for 7" });
    expect([riga.textContent, riga.getAttribute("title")]).toEqual(["line one line two", "line one\n\n  line two"]);
  });

  test("the toolbar edits at the cursor and the preview draws tables", async () => {
    render(<Prova iniziale="intro" />);
    apri();
    area().setSelectionRange(5, 5);
    fireEvent.click(screen.getByRole("button", { name: "Table" }));
    expect(area().value).toBe("intro\n| Header | Header |\n| --- | --- |\n| Cell | Cell |\n");
    area().setSelectionRange(0, 5);
    fireEvent.click(screen.getByRole("button", { name: "Bold" }));
    expect(area().value.startsWith("**intro**\n")).toBe(true);
    expect([area().selectionStart, area().selectionEnd]).toEqual([2, 7]);
    const anteprima = screen.getByLabelText("Preview");
    expect(await screen.findByRole("table", {}, { timeout: 5000 })).toBeTruthy();
    expect(anteprima.querySelector("strong")?.textContent).toBe("intro");
  });

  test("notes from elsewhere: HTML stays text and unsafe link schemes are emptied", async () => {
    render(<Prova iniziale={'<img src=x onerror="alert(1)"> [go](javascript:alert(1)) [site](https://example.org)'} />);
    apri();
    const anteprima = screen.getByLabelText("Preview");
    const sito = await screen.findByRole("link", { name: "site" }, { timeout: 5000 });
    expect(sito.getAttribute("href")).toBe("https://example.org");
    expect(anteprima.querySelector("img")).toBeNull();
    expect(anteprima.textContent).toContain('<img src=x onerror="alert(1)">');
    expect(Array.from(anteprima.querySelectorAll("a")).find((a) => a.textContent === "go")?.getAttribute("href") ?? "").toBe("");
  });
});
