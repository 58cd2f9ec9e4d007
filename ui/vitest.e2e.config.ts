import { readdirSync, readFileSync } from "node:fs";
import { defineConfig } from "vitest/config";

// End-to-end tests: the built page in Debian's headless Chromium, talking to
// the real back end through orvanta-bridge on loopback. Each file starts its
// own bridge, browser and folder, so the files run side by side on every
// core; the files that time the page (those using ./misure) run one at a
// time once the others are done, so that their figures and bounds are taken
// on an otherwise idle machine.
const cartella = new URL("./e2e/", import.meta.url);
const cronometrati = readdirSync(cartella)
  .filter((file) => file.endsWith(".e2e.ts") && readFileSync(new URL(file, cartella), "utf8").includes('from "./misure"'))
  .map((file) => `e2e/${file}`);

export default defineConfig({
  test: {
    environment: "node",
    testTimeout: 60_000,
    hookTimeout: 60_000,
    maxWorkers: "100%",
    // A poll waits for what the page does in answer; with another browser
    // on the other core that may take longer than the default second.
    expect: { poll: { timeout: 10_000 } },
    projects: [
      {
        extends: true,
        test: { name: "e2e", include: ["e2e/**/*.e2e.ts"], exclude: cronometrati },
      },
      {
        extends: true,
        test: { name: "cronometrati", include: cronometrati, fileParallelism: false, sequence: { groupOrder: 1 } },
      },
    ],
  },
});
