// How the planning document writes the values it takes from the rows.
import { escapeHtml } from "../../../report";
import { parteData } from "../tipi";

/** The date part of a stored date, escaped, or "—". */
export function dataOTrattino(data: string | null): string {
  return escapeHtml(parteData(data) ?? "—");
}
