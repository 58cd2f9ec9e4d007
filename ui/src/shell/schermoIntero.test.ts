import { describe, expect, test, vi } from "vitest";
import { alternaSchermoIntero } from "./schermoIntero";

function documento(opzioni: { attivo?: boolean; prefissato?: boolean; rifiuta?: boolean } = {}) {
  const radice = {} as Record<string, unknown>;
  const d: Record<string, unknown> = { documentElement: radice };
  const entra = vi.fn(() => (opzioni.rifiuta ? Promise.reject(new Error("not allowed")) : Promise.resolve()));
  const esci = vi.fn(() => Promise.resolve());
  if (opzioni.prefissato) {
    radice.webkitRequestFullscreen = entra;
    d.webkitExitFullscreen = esci;
    d.webkitFullscreenElement = opzioni.attivo ? radice : null;
  } else {
    radice.requestFullscreen = entra;
    d.exitFullscreen = esci;
    d.fullscreenElement = opzioni.attivo ? radice : null;
  }
  return { d: d as unknown as Parameters<typeof alternaSchermoIntero>[0], entra, esci };
}

describe("alternaSchermoIntero", () => {
  test.each([
    ["standard", false],
    ["prefixed (older WebKit)", true],
  ])("%s calls: enters when not full screen, leaves when it is", (_, prefissato) => {
    const fuori = documento({ prefissato });
    alternaSchermoIntero(fuori.d);
    expect(fuori.entra).toHaveBeenCalledOnce();
    expect(fuori.esci).not.toHaveBeenCalled();
    const dentro = documento({ prefissato, attivo: true });
    alternaSchermoIntero(dentro.d);
    expect(dentro.esci).toHaveBeenCalledOnce();
    expect(dentro.entra).not.toHaveBeenCalled();
  });

  test("a refusal is swallowed and a view without the calls is left alone", async () => {
    const rifiuto = documento({ rifiuta: true });
    expect(() => alternaSchermoIntero(rifiuto.d)).not.toThrow();
    await Promise.resolve();
    expect(() => alternaSchermoIntero({ documentElement: {} } as Parameters<typeof alternaSchermoIntero>[0])).not.toThrow();
  });
});
