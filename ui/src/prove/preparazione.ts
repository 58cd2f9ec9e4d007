// What every unit test starts from and leaves behind. After each test the
// clock is real again, stubbed globals and spied functions are restored, and
// the answers kept for screens shown again are forgotten.
// Tests that draw the page run in jsdom, which lays nothing out and lacks a
// few browser interfaces: there every element measures 800 × 600 (so
// virtual lists draw their rows), observers and scrolling do nothing, and
// the drawn tree is removed after each test.
import { afterEach, vi } from "vitest";
import { dimenticaLetture } from "../servizi/trasporto/memoriaLetture";

afterEach(() => {
  dimenticaLetture();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

if (typeof document !== "undefined") {
  const { cleanup } = await import("@testing-library/react");
  afterEach(cleanup);

  Object.defineProperty(HTMLElement.prototype, "clientHeight", { configurable: true, get: () => 600 });
  Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => 800 });
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
  Element.prototype.scrollIntoView ??= () => {};
  Element.prototype.hasPointerCapture ??= () => false;
  Element.prototype.releasePointerCapture ??= () => {};
}
