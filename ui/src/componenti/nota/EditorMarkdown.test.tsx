// @vitest-environment jsdom
import { fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { beforeAll, describe, expect, test } from "vitest";
import { EditorMarkdown } from "./EditorMarkdown";

beforeAll(() => import("./TestoMarkdown"));

function Prova({ iniziale = "" }: { iniziale?: string }) {
  const [testo, setTesto] = useState(iniziale);
  return <EditorMarkdown valore={testo} onCambia={setTesto} etichetta="Note" segnaposto="Observations…" titolo="Note — 14/12/2026" />;
}

const aree = () => screen.getAllByRole("textbox", { name: "Note" }) as HTMLTextAreaElement[];

describe("EditorMarkdown", () => {
  test("a toolbar button edits at the selection without taking the focus, which the area keeps with the new selection", () => {
    render(<Prova iniziale={"uno\ndue"} />);
    const [area] = aree();
    area.focus();
    area.setSelectionRange(5, 7);
    const titolo = screen.getByRole("button", { name: "Heading" });
    // The button's mouse-down would move the focus; it is held back.
    expect(fireEvent.mouseDown(titolo)).toBe(false);
    fireEvent.click(titolo);
    expect(area.value).toBe("uno\n## due");
    expect([document.activeElement, area.selectionStart, area.selectionEnd]).toEqual([area, 8, 10]);
    expect(area.placeholder).toBe("Observations…");
  });

  test("the larger window edits the same value, with its title, toolbar and preview", async () => {
    render(<Prova iniziale="prima" />);
    fireEvent.click(screen.getByRole("button", { name: "Expand editor" }));
    const finestra = screen.getByRole("dialog", { name: "Note — 14/12/2026" });
    const grande = within(finestra).getByRole("textbox", { name: "Note" }) as HTMLTextAreaElement;
    expect(document.activeElement).toBe(grande);
    grande.setSelectionRange(0, 0);
    fireEvent.click(within(finestra).getByRole("button", { name: "Bold" }));
    expect(grande.value).toBe("**bold text**prima");
    expect(await within(finestra).findByText("bold text", { selector: "strong" }, { timeout: 5000 })).toBeTruthy();
    fireEvent.click(within(finestra).getByRole("button", { name: "Done" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(aree()[0].value).toBe("**bold text**prima");
  });

  test("the preview shows HTML as text, keeps only web and mail links and only embedded images", async () => {
    const pixel = "data:image/png;base64,iVBORw0KGgo=";
    render(
      <Prova
        iniziale={`<img src=x onerror="alert(1)"> [go](javascript:alert(1)) [mail](mailto:a@b.it) [site](https://example.org)\n\n![remote](https://example.org/t.png) ![local](${pixel})`}
      />,
    );
    const anteprima = screen.getByLabelText("Preview");
    await screen.findByRole("link", { name: "site" }, { timeout: 5000 });
    const href = (nome: string) => Array.from(anteprima.querySelectorAll("a")).find((a) => a.textContent === nome)?.getAttribute("href");
    expect([href("site"), href("mail"), href("go")]).toEqual(["https://example.org", "mailto:a@b.it", null]);
    expect(anteprima.textContent).toContain('<img src=x onerror="alert(1)">');
    const immagini = Array.from(anteprima.querySelectorAll("img"), (i) => [i.getAttribute("alt"), i.getAttribute("src")]);
    expect(immagini).toEqual([
      ["remote", null],
      ["local", pixel],
    ]);
    expect(anteprima.querySelector("[onerror]")).toBeNull();
  });

  test("a blank text previews as the grey word Preview", () => {
    render(<Prova iniziale={" \n "} />);
    expect(screen.getByLabelText("Preview").textContent).toBe("Preview");
  });
});
