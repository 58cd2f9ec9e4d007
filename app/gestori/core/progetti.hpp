#pragma once
// Project files, users and the change journal's count: the commands of the
// application core that work on a project file.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json nuovo_progetto(ContestoComando& ctx);
Json apri_progetto(ContestoComando& ctx);
Json modifiche_non_salvate(ContestoComando& ctx);

Json accedi(ContestoComando& ctx);
Json utenti_elenco(ContestoComando& ctx);
Json crea_utente(ContestoComando& ctx);
Json cambia_password(ContestoComando& ctx);
Json reimposta_password(ContestoComando& ctx);

}  // namespace orvanta::comandi
