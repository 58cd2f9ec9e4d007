// The chart colours of the theme in use, read again whenever the theme
// changes so that every description built after a switch carries the new ones.
import { useMemo } from "react";
import { statoAspetto, type Tema } from "../../servizi/stato/statoAspetto";
import { type ColoriGrafico, coloriDalTema } from "./descrizione";

export function useColoriGrafico(): { tema: Tema; colori: ColoriGrafico } {
  const tema = statoAspetto((s) => s.theme);
  // The theme attribute is on the document before any screen draws again
  // (the appearance is applied by a subscription made at start-up).
  const colori = useMemo(() => {
    const stile = getComputedStyle(document.documentElement);
    return coloriDalTema((nome) => stile.getPropertyValue(nome));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the values come from the document, which the theme changes
  }, [tema]);
  return { tema, colori };
}
