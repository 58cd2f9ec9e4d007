#pragma once
// The progress history of one task, of the whole project, and of the days no
// daily report has taken up.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

JsonScritto storico_avanzamento(ContestoComando& ctx);
JsonScritto storico_avanzamento_progetto(ContestoComando& ctx);
JsonScritto storico_avanzamento_senza_giorno(ContestoComando& ctx);

}  // namespace orvanta::comandi
