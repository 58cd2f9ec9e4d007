#pragma once
// Change requests, and the comparison and scope of baselines.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json crea_change_request(ContestoComando& ctx);
Json approva_change_request(ContestoComando& ctx);
Json rifiuta_change_request(ContestoComando& ctx);

JsonScritto confronta_baseline(ContestoComando& ctx);
JsonScritto baseline_scope_elenco(ContestoComando& ctx);
Json imposta_baseline_scope(ContestoComando& ctx);

}  // namespace orvanta::comandi
