/*
 * Declares two parallel sets of handlers, one for each register, with matching names after the
 * prefix. A command added to one set usually needs its twin in the other.
 */
#pragma once
// The punch list and the open points: the same eight commands over each register.
#include "app/comandi/tabella_comandi.hpp"

namespace orvanta::comandi {

Json punch_list_elenco(ContestoComando& ctx);
Json punch_list_crea(ContestoComando& ctx);
Json punch_list_modifica(ContestoComando& ctx);
Json punch_list_avvia(ContestoComando& ctx);
Json punch_list_chiudi(ContestoComando& ctx);
Json punch_list_verifica(ContestoComando& ctx);
Json punch_list_riapri(ContestoComando& ctx);
Json punch_list_elimina(ContestoComando& ctx);

// These differ from the punch list in their input: creation and modification read priorita instead
// of gravita, and ignore categoria.
Json open_point_elenco(ContestoComando& ctx);
Json open_point_crea(ContestoComando& ctx);
Json open_point_modifica(ContestoComando& ctx);
Json open_point_avvia(ContestoComando& ctx);
Json open_point_chiudi(ContestoComando& ctx);
Json open_point_verifica(ContestoComando& ctx);
Json open_point_riapri(ContestoComando& ctx);
Json open_point_elimina(ContestoComando& ctx);

}  // namespace orvanta::comandi
