#pragma once
// The data-quality register: listing, counting, reconciling, accepting and
// reopening issues.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json elenco_problemi(ContestoComando& ctx);
Json conteggio_problemi(ContestoComando& ctx);
Json ricalcola_problemi(ContestoComando& ctx);
Json accetta_problema(ContestoComando& ctx);
Json riapri_problema(ContestoComando& ctx);

}  // namespace orvanta::comandi
