// The Guide: the user manual, written in Markdown (one file per chapter in
// `capitoli/`, numbered in their names) and shown as formatted text with a
// table of contents.
import type { ComponentPropsWithoutRef, ReactNode } from "react";
import Markdown, { type Components } from "react-markdown";
import remarkGfm from "remark-gfm";
import { manuale } from "./manuale";

function testoDi(nodo: ReactNode): string {
  if (typeof nodo === "string" || typeof nodo === "number") return String(nodo);
  if (Array.isArray(nodo)) return nodo.map(testoDi).join("");
  return "";
}

/** Chapter headings "N. Title" get the anchor the contents link to. */
function Titolo({ children, node: _, ...props }: ComponentPropsWithoutRef<"h2"> & { node?: unknown }) {
  const numero = /^(\d+)\./.exec(testoDi(children))?.[1];
  return (
    <h2 id={numero ? `capitolo-${numero}` : undefined} {...props}>
      {children}
    </h2>
  );
}

/** In-page links scroll inside the Guide without touching the page address. */
function Collegamento({ href, children, node: _, ...props }: ComponentPropsWithoutRef<"a"> & { node?: unknown }) {
  if (href?.startsWith("#")) {
    return (
      <a
        href={href}
        {...props}
        onClick={(e) => {
          e.preventDefault();
          document.getElementById(href.slice(1))?.scrollIntoView({ behavior: "smooth", block: "start" });
        }}
      >
        {children}
      </a>
    );
  }
  return (
    <a href={href} {...props} target="_blank" rel="noreferrer">
      {children}
    </a>
  );
}

const componenti: Components = { h2: Titolo, a: Collegamento };

export function SchermataGuida() {
  return (
    <article className="schermata guida">
      <img src="/branding/logo-orizzontale.png" alt="Orvanta" className="guida-logo" />
      <Markdown remarkPlugins={[remarkGfm]} components={componenti}>
        {manuale}
      </Markdown>
    </article>
  );
}
