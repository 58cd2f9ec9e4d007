#pragma once
// The WBS: list, create, re-code or rename, delete.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json wbs_elenco(ContestoComando& ctx);
Json crea_wbs(ContestoComando& ctx);
Json modifica_wbs(ContestoComando& ctx);
Json elimina_wbs(ContestoComando& ctx);

}  // namespace orvanta::comandi
