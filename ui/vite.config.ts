import { readFileSync } from "node:fs";
import { defineConfig, type Plugin } from "vite";
import react from "@vitejs/plugin-react";

/**
 * The start of the page written into index.html: the stylesheet only the
 * application uses does not apply until the entry switches it on, once the
 * frame the page draws before its script runs is painted, so that the first
 * frame, styled by the base inline in the head, does not wait to read it.
 * Neither is the application's code preloaded: the entry imports it once
 * that frame is painted, so that fetching and compiling it does not hold the
 * frame back either.
 */
function avvioInPagina(): Plugin {
  return {
    name: "avvio-in-pagina",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      // Named by a link from the start: the loader of the code fetched
      // apart, which would otherwise add it again, knows it is on the page.
      handler: (html) =>
        html.replace(/<link rel="stylesheet"[^>]* href="\.\/assets\/[^"]+\.css">/g, (link) =>
          link.replace(/>$/, ' media="not all" data-dopo-avvio>'),
        ),
    },
  };
}

/**
 * The page's base stylesheet written into its head in place of its link, so
 * that the page's first frame has the themes' colours without a request.
 */
function temaInPagina(): Plugin {
  return {
    name: "tema-in-pagina",
    transformIndexHtml: {
      order: "pre",
      handler: (html) =>
        html.replace(/<link rel="stylesheet" href="\.\/(src\/tema\.css)" \/>/, (_link, percorso: string) => {
          const foglio = readFileSync(new URL(percorso, import.meta.url), "utf8");
          return `<style>\n${foglio.replace(/\/\*[\s\S]*?\*\/\s*/g, "")}</style>`;
        }),
    },
  };
}

// The page is served by the application under its own URI scheme and by the
// test bridge over loopback, so every asset path stays relative.
export default defineConfig({
  base: "./",
  plugins: [react(), temaInPagina(), avvioInPagina()],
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
    // Worker threads instead of a process per file: each file still gets its
    // own module graph and globals, and the run takes a third less time.
    pool: "threads",
    // A worker on every core (by default one is left free, which is half of
    // a two-core machine).
    maxWorkers: "100%",
    // The timeout only catches a test that hangs: a screen test draws a whole
    // screen in jsdom, and on a busy machine the first one of a file takes
    // seconds.
    testTimeout: 20_000,
  },
});
