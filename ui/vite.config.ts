import { defineConfig, type Plugin } from "vite";
import react from "@vitejs/plugin-react";

/**
 * The start of the page written into index.html: its own stylesheet inline,
 * so that the first frame waits for no request and the frame the page draws
 * before its script runs shows at once, already styled; and a module preload
 * of the application's code, which the entry imports only once that frame
 * is painted, so that it is fetched meanwhile.
 */
function avvioInPagina(): Plugin {
  return {
    name: "avvio-in-pagina",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(html, { bundle }) {
        if (!bundle) return html;
        // The file stays, named by a link that never applies: the loader of
        // the code fetched apart, which would otherwise add it again, then
        // knows the stylesheet is on the page.
        const pagina = html.replace(/<link rel="stylesheet"[^>]* href="\.\/(assets\/[^"]+\.css)">/g, (link, nome: string) => {
          const foglio = bundle[nome];
          if (foglio?.type !== "asset") return link;
          return `<style>${String(foglio.source)}</style>\n    ${link.replace(/>$/, ' media="not all">')}`;
        });
        const daPrecaricare = new Set<string>();
        const aggiungi = (nome: string) => {
          const chunk = bundle[nome];
          if (chunk?.type !== "chunk" || chunk.isEntry || daPrecaricare.has(nome)) return;
          daPrecaricare.add(nome);
          chunk.imports.forEach(aggiungi);
        };
        for (const c of Object.values(bundle)) if (c.type === "chunk" && c.isEntry) c.dynamicImports.forEach(aggiungi);
        return {
          html: pagina,
          tags: [...daPrecaricare].map((nome) => ({
            tag: "link",
            attrs: { rel: "modulepreload", crossorigin: true, href: `./${nome}` },
            injectTo: "head" as const,
          })),
        };
      },
    },
  };
}

// The page is served by the application under its own URI scheme and by the
// test bridge over loopback, so every asset path stays relative.
export default defineConfig({
  base: "./",
  plugins: [react(), avvioInPagina()],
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
