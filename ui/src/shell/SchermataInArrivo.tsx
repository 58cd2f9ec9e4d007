// What a tab shows when its screen's content is not part of this version:
// the screen's icon (when the registry knows it), its title and a plain
// statement that the content comes later.
import { schermata } from "./schermate";

export const TESTO_IN_ARRIVO =
  "This screen's content arrives in later phases of the development plan (sec. 9). The shell (menu, tabs, common table panel) is already working.";

export function SchermataInArrivo({ screenId, titolo }: { screenId: string; titolo: string }) {
  const sc = schermata(screenId);
  return (
    <div className="in-arrivo" role="status">
      {sc && <sc.Icona dimensione={40} className="in-arrivo-icona" />}
      <h2>{titolo}</h2>
      <p>{TESTO_IN_ARRIVO}</p>
    </div>
  );
}
