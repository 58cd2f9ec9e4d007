/*
 * Declares the handlers that list calendars, create one, set the default and recompute the
 * durations.
 */
#pragma once
// The calendars screen's commands.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json calendari_elenco(ContestoComando& ctx);
Json crea_calendario(ContestoComando& ctx);
Json imposta_calendario_predefinito(ContestoComando& ctx);
Json ricalcola_durate(ContestoComando& ctx);

}  // namespace orvanta::comandi
