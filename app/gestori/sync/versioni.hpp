#pragma once
// Versions of the local commit log: saving one and listing the log.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json salva_versione(ContestoComando& ctx);
Json cronologia_locale(ContestoComando& ctx);

}  // namespace orvanta::comandi
