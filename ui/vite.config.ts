import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";

// The page is served by the application under its own URI scheme and by the
// test bridge over loopback, so every asset path stays relative.
export default defineConfig({
  base: "./",
  plugins: [react()],
  build: {
    outDir: process.env.ORVANTA_UI_OUT ?? "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
  },
  test: {
    environment: "node",
    include: ["src/**/*.test.ts", "src/**/*.test.tsx"],
    setupFiles: ["src/prove/preparazione.ts"],
    // The timeout only catches a test that hangs: a screen test draws a whole
    // screen in jsdom, and on a busy machine the first one of a file takes
    // seconds.
    testTimeout: 20_000,
  },
});
