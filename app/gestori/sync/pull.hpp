#pragma once
// Pulling from the hub: the preview, the plain pull and the pull with resolutions.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

JsonScritto sync_anteprima_pull(ContestoComando& ctx);
Json sync_applica_pull(ContestoComando& ctx);
Json sync_pull(ContestoComando& ctx);

}  // namespace orvanta::comandi
