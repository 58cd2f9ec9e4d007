#pragma once
// Reserve parameters, risks and reserve usage.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json riserve_dati(ContestoComando& ctx);
Json aggiorna_parametri(ContestoComando& ctx);
Json crea_rischio(ContestoComando& ctx);
Json registra_consumo(ContestoComando& ctx);
Json approva_consumo_riserva(ContestoComando& ctx);

}  // namespace orvanta::comandi
