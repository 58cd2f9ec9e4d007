// Every text taken from the data passes through here before it enters a
// report, so a name holding "<" or "&" shows literally and never becomes
// markup.

const SOSTITUZIONI: Record<string, string> = {
  "&": "&amp;",
  "<": "&lt;",
  ">": "&gt;",
  '"': "&quot;",
  "'": "&#39;",
};

export function escapeHtml(testo: string): string {
  return testo.replace(/[&<>"']/g, (c) => SOSTITUZIONI[c]);
}
