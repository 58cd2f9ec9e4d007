// @vitest-environment jsdom
import { render, screen } from "@testing-library/react";
import { Suspense } from "react";
import { describe, expect, test, vi } from "vitest";
import { modulo, pigro } from "./pigro";

const Saluto = ({ nome }: { nome: string }) => <p>Ciao {nome}</p>;

function disegna(Componente: ReturnType<typeof pigro<{ Saluto: typeof Saluto }, { nome: string }>>) {
  return render(
    <Suspense fallback={<p>attesa</p>}>
      <Componente nome="Anna" />
    </Suspense>,
  );
}

describe("code loaded apart", () => {
  test("a module arrived before the first render draws at once, without the fallback", async () => {
    const carica = modulo(async () => ({ Saluto }));
    await carica();
    disegna(pigro(carica, (m) => m.Saluto));
    expect(screen.getByText("Ciao Anna")).toBeTruthy();
    expect(screen.queryByText("attesa")).toBeNull();
  });

  test("a module still on its way shows the fallback, then the component", async () => {
    const carica = modulo(async () => ({ Saluto }));
    disegna(pigro(carica, (m) => m.Saluto));
    expect(screen.getByText("attesa")).toBeTruthy();
    expect(await screen.findByText("Ciao Anna")).toBeTruthy();
  });

  test("the module is fetched once; a failed fetch is tried again by the next call", async () => {
    const importa = vi
      .fn<() => Promise<{ Saluto: typeof Saluto }>>()
      .mockRejectedValueOnce(new Error("rete"))
      .mockResolvedValue({ Saluto });
    const carica = modulo(importa);
    await expect(carica()).rejects.toThrow("rete");
    expect(carica.caricato()).toBeUndefined();
    await Promise.all([carica(), carica()]);
    expect(importa).toHaveBeenCalledTimes(2);
    expect(carica.caricato()?.Saluto).toBe(Saluto);
  });
});
