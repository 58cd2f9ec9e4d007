#pragma once
// The documents register: list, load, create, save, duplicate and delete a
// project's controlled documents.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json documento_elenco(ContestoComando& ctx);
Json documento_dettaglio(ContestoComando& ctx);
Json documento_crea(ContestoComando& ctx);
Json documento_salva(ContestoComando& ctx);
Json documento_duplica(ContestoComando& ctx);
Json documento_elimina(ContestoComando& ctx);

}  // namespace orvanta::comandi
