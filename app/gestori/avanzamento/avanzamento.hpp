#pragma once
// Progress proposals: recording them, the progress list, and deciding on them.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json registra_avanzamento(ContestoComando& ctx);
JsonScritto avanzamento_elenco(ContestoComando& ctx);
Json approvazioni_elenco(ContestoComando& ctx);
Json approva_voce(ContestoComando& ctx);
Json respingi_voce(ContestoComando& ctx);

}  // namespace orvanta::comandi
