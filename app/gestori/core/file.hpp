#pragma once
// Whole files carried between the page and a path the user chose, and the
// application version.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json salva_testo(ContestoComando& ctx);
Json salva_binario(ContestoComando& ctx);
Json leggi_testo(ContestoComando& ctx);
Json versione_app(ContestoComando& ctx);

}  // namespace orvanta::comandi
