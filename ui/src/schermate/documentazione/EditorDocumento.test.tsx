// @vitest-environment jsdom
import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, expect, test } from "vitest";
import { backEndFinto } from "../../prove/backEndFinto";
import { EditorDocumento } from "./EditorDocumento";

const backEnd = backEndFinto();

beforeEach(() => {
  backEnd.comandi = {
    documento_dettaglio: {
      id: 4,
      title: "Diario",
      docCode: null,
      revision: "0",
      category: "site-diary",
      state: "draft",
      bodyMd: "",
      headerText: "",
      footerText: "",
      signatures: [],
      signaturesPosition: "end",
      logoDataUrl: null,
      showLogo: true,
      templateKey: "user:from-another-copy",
      createdByNome: null,
      createdAt: "2026-03-02T08:00:00Z",
      updatedAt: "2026-03-02T08:00:00Z",
    },
    documento_salva: null,
  };
});

const noop = () => {};
const ctrlS = () => act(async () => void fireEvent.keyDown(window, { key: "s", ctrlKey: true }));

test("a category from another copy is offered first, as stored, and kept on save; Ctrl+S on unchanged data sends nothing", async () => {
  render(<EditorDocumento percorso="/p.orvanta" id={4} onSeleziona={noop} onEliminato={noop} />);
  const categoria = (await screen.findByLabelText("Category")) as HTMLSelectElement;
  expect(categoria.value).toBe("site-diary");
  expect(categoria.options[0].textContent).toBe("site-diary");
  expect(categoria.options).toHaveLength(14);

  await ctrlS();
  expect(backEnd.chiamate("documento_salva")).toEqual([]);

  fireEvent.change(screen.getByLabelText("Revision"), { target: { value: "1" } });
  await ctrlS();
  expect(backEnd.chiamate("documento_salva")).toEqual([
    expect.objectContaining({ id: 4, dati: expect.objectContaining({ category: "site-diary", revision: "1", templateKey: "user:from-another-copy" }) }),
  ]);
  expect(screen.getByRole("status").textContent).toBe("Saved");
});
