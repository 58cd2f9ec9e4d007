// Static HTML of a tree of plain React elements (tags, text, fragments), as
// the Markdown renderer yields it: the same text React's server renderer
// writes for such a tree, without carrying that renderer in the page.
// Components are not run; a tree holding one is refused.
import { isValidElement, type ReactNode } from "react";

const VUOTI = new Set(["area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"]);

// Attributes whose presence is their value (`checked=""`); false leaves them out.
const BOOLEANI = new Set(["checked", "disabled", "hidden", "open", "readOnly", "required", "reversed", "selected"]);

const NOMI: Record<string, string> = { className: "class", htmlFor: "for", readOnly: "readonly" };

const SOSTITUZIONI: Record<string, string> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#x27;" };
const testo = (valore: string) => valore.replace(/[&<>"']/g, (c) => SOSTITUZIONI[c]);

// Markdown only aligns table cells, so values are written as given (no units added).
function stile(valore: Record<string, unknown>): string {
  return Object.entries(valore)
    .filter(([, v]) => v != null && v !== "" && typeof v !== "boolean")
    .map(([nome, v]) => `${nome.replace(/[A-Z]/g, (m) => "-" + m.toLowerCase())}:${String(v).trim()}`)
    .join(";");
}

function attributo(nome: string, valore: unknown): string {
  if (valore == null || typeof valore === "function" || typeof valore === "symbol") return "";
  const html = NOMI[nome] ?? nome;
  if (BOOLEANI.has(nome)) return valore === true ? ` ${html}=""` : "";
  if (typeof valore === "boolean") return /^(data|aria)-/.test(nome) ? ` ${html}="${valore}"` : "";
  if (nome === "style" && typeof valore === "object") {
    const css = stile(valore as Record<string, unknown>);
    return css === "" ? "" : ` style="${testo(css)}"`;
  }
  // An empty source would load the page itself again.
  if (nome === "src" && valore === "") return "";
  return ` ${html}="${testo(String(valore))}"`;
}

function attributi(tag: string, props: Record<string, unknown>): string {
  const nomi = Object.keys(props).filter((n) => n !== "children" && n !== "key" && n !== "ref" && n !== "node");
  // Like React, an input writes its state after its other attributes.
  if (tag === "input") nomi.sort((a, b) => Number(a === "checked") - Number(b === "checked"));
  return nomi.map((n) => attributo(n, props[n])).join("");
}

export function htmlStatico(nodo: ReactNode): string {
  if (nodo == null || typeof nodo === "boolean") return "";
  if (typeof nodo === "string" || typeof nodo === "number" || typeof nodo === "bigint") return testo(String(nodo));
  if (Array.isArray(nodo)) return nodo.map(htmlStatico).join("");
  if (!isValidElement<Record<string, unknown>>(nodo)) throw new Error("htmlStatico: only elements, text and fragments");
  const { type, props } = nodo;
  const figli = props.children as ReactNode;
  if (typeof type === "symbol") return htmlStatico(figli);
  if (typeof type !== "string") throw new Error("htmlStatico: components are not rendered");
  if (VUOTI.has(type)) return `<${type}${attributi(type, props)}/>`;
  return `<${type}${attributi(type, props)}>${htmlStatico(figli)}</${type}>`;
}
