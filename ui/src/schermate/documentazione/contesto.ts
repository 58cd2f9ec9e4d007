// The placeholder context of this window: the open project's name, the
// signed-in user's display name (empty when nobody is signed in) and the
// letterhead's company.
import { statoProgetto } from "../../servizi/stato/statoProgetto";
import { documentazioneStore } from "./documentazioneStore";
import type { ContestoSegnaposto } from "./segnaposto";

export function useContestoSegnaposto(): ContestoSegnaposto {
  const progetto = statoProgetto((s) => (s.percorso === null ? "No project open" : s.projectName));
  const autore = statoProgetto((s) => (s.attoreId === null ? "" : s.userName));
  const azienda = documentazioneStore((s) => s.cartaIntestata.azienda);
  return { progetto, autore, azienda };
}
