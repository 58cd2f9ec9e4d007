#pragma once
// Files attached to progress proposals: listing, attaching, saving out, removing.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

JsonScritto allegati_elenco(ContestoComando& ctx);
Json allegato_aggiungi(ContestoComando& ctx);
Json allegato_salva(ContestoComando& ctx);
Json allegato_rimuovi(ContestoComando& ctx);

}  // namespace orvanta::comandi
