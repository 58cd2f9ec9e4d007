import { defineConfig } from "vitest/config";

// End-to-end tests: the built page in Debian's headless Chromium, talking to
// the real back end through orvanta-bridge on loopback.
export default defineConfig({
  test: {
    include: ["e2e/**/*.e2e.ts"],
    environment: "node",
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});
