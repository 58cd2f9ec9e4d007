// The field-by-field comparison of one commit's two row images.

/** One line of the comparison: the key, both sides as shown, and whether it changed. */
export interface RigaConfronto {
  chiave: string;
  prima: string;
  dopo: string;
  cambiato: boolean;
}

const ASSENTE = "—";

// A null, an unreadable text or anything but an object counts as no fields.
function oggetto(testo: string | null): Record<string, unknown> {
  if (testo === null) return {};
  try {
    const valore: unknown = JSON.parse(testo);
    return valore !== null && typeof valore === "object" && !Array.isArray(valore) ? (valore as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

function mostra(valore: unknown): string {
  if (valore === null || valore === undefined) return ASSENTE;
  if (typeof valore === "boolean") return valore ? "yes" : "no";
  if (typeof valore === "object") return JSON.stringify(valore);
  return String(valore);
}

/** Every key of either image in code-unit order; a key missing on one side shows "—" there. */
export function confrontaImmagini(prima: string | null, dopo: string | null): RigaConfronto[] {
  const a = oggetto(prima);
  const b = oggetto(dopo);
  const chiavi = [...new Set([...Object.keys(a), ...Object.keys(b)])].sort((x, y) => (x < y ? -1 : x > y ? 1 : 0));
  return chiavi.map((chiave) => {
    const inA = Object.hasOwn(a, chiave);
    const inB = Object.hasOwn(b, chiave);
    return {
      chiave,
      prima: inA ? mostra(a[chiave]) : ASSENTE,
      dopo: inB ? mostra(b[chiave]) : ASSENTE,
      cambiato: JSON.stringify(inA ? a[chiave] : undefined) !== JSON.stringify(inB ? b[chiave] : undefined),
    };
  });
}

/** The notice after a save. */
export function avvisoSalvataggio(versionate: number): string {
  if (versionate === 0) return "Nothing to save";
  return `Version saved — ${versionate} ${versionate === 1 ? "change" : "changes"}`;
}
