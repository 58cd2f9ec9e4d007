import { defineConfig } from "vitest/config";

// End-to-end tests: the built page in Debian's headless Chromium, talking to
// the real back end through orvanta-bridge on loopback. The files run one at
// a time: the board's drag tests lost their pointer moves with other browsers
// on the same cores.
export default defineConfig({
  test: {
    include: ["e2e/**/*.e2e.ts"],
    environment: "node",
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
    // A poll waits for what the page does in answer, which a busy machine
    // may take longer than the default second to show.
    expect: { poll: { timeout: 10_000 } },
  },
});
