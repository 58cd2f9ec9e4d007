#pragma once
// Resources with their rates, and their assignments to tasks.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json risorse_elenco(ContestoComando& ctx);
Json crea_risorsa(ContestoComando& ctx);
Json imposta_tariffa(ContestoComando& ctx);
Json imposta_costo_reale(ContestoComando& ctx);

Json assegnazioni_elenco(ContestoComando& ctx);
Json crea_assegnazione(ContestoComando& ctx);
Json imposta_unita_assegnazione(ContestoComando& ctx);
Json elimina_assegnazione(ContestoComando& ctx);

}  // namespace orvanta::comandi
