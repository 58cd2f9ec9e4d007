// @vitest-environment jsdom
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, expect, test } from "vitest";
import { elencoAvvisi } from "../../servizi/stato/avvisi";
import { CARTA_PREDEFINITA, documentazioneStore } from "./documentazioneStore";
import { SchedaModelli } from "./SchedaModelli";

beforeEach(() => {
  documentazioneStore.setState({ cartaIntestata: CARTA_PREDEFINITA, templatePersonali: [] });
  elencoAvvisi.setState({ avvisi: [] });
});

const avvisi = () => elencoAvvisi.getState().avvisi.map((a) => [a.title, a.description ?? ""]);

test("a built-in copied to My templates, edited, refused without a name, saved, then deleted", async () => {
  render(<SchedaModelli />);
  expect(screen.getByText("None yet: copy a built-in one, or save a document as template.")).toBeTruthy();
  expect(screen.getByText(/Built-in templates are read-only\.$/)).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Copy to my templates" }));
  expect(avvisi()).toEqual([["Template copied to My templates", ""]]);
  const mie = screen.getByRole("list", { name: "My templates" });
  expect(within(mie).getByText("Meeting minutes (my copy)")).toBeTruthy();

  const salva = () => screen.getByRole("button", { name: /^(Save template|Saved)$/ });
  expect(salva().textContent).toBe("Saved");
  fireEvent.change(screen.getByLabelText("Name"), { target: { value: "  " } });
  fireEvent.change(screen.getByLabelText("Number prefix"), { target: { value: "mom" } });
  expect((screen.getByLabelText("Number prefix") as HTMLInputElement).value).toBe("MOM");
  fireEvent.click(salva());
  expect(avvisi().at(-1)).toEqual(["Template not saved", "The name is required."]);
  expect(documentazioneStore.getState().templatePersonali[0].nome).toBe("Meeting minutes (my copy)");

  fireEvent.change(screen.getByLabelText("Name"), { target: { value: " Verbale cantiere " } });
  fireEvent.click(salva());
  expect(avvisi().at(-1)).toEqual(["Template saved", ""]);
  expect(documentazioneStore.getState().templatePersonali.map((t) => t.nome)).toEqual(["Verbale cantiere"]);
  expect(salva().textContent).toBe("Saved");

  fireEvent.click(screen.getByRole("button", { name: "Delete template" }));
  await act(async () => void fireEvent.click(within(await screen.findByRole("dialog", { name: "Delete template" })).getByRole("button", { name: "Delete" })));
  expect(documentazioneStore.getState().templatePersonali).toEqual([]);
  expect(screen.getByRole("button", { name: "Copy to my templates" })).toBeTruthy();
});
