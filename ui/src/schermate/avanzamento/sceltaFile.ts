// The file to attach to a progress proposal, chosen in the shell's dialog.
import { nelShell } from "../../servizi/trasporto/ambiente";
import { avvisa } from "../../servizi/stato/avvisi";
import { dialogoApri } from "../../servizi/trasporto/dialoghi";
import { NON_ANCORA_DISPONIBILE } from "../../servizi/stato/progetto";

/** One file's path; null when cancelled, or outside the desktop, which only says so. */
export async function scegliFileDaAllegare(): Promise<string | null> {
  if (!nelShell()) {
    avvisa("Attach file", NON_ANCORA_DISPONIBILE);
    return null;
  }
  return dialogoApri({ titolo: "Attach file" });
}
