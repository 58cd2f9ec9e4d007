/*
 * Creates and opens project files, counts unsaved changes, and manages sign-in and users. Creating
 * and opening work from a path and answer with info_progetto; the other commands use the context's
 * connection and no project id.
 */
#include "app/gestori/core/progetti.hpp"

#include "db/core/auth.hpp"
#include "db/core/giornale.hpp"
#include "db/core/progetti.hpp"
#include "db/core/testo.hpp"

namespace orvanta::comandi {

Json nuovo_progetto(ContestoComando& ctx) {
    const std::string percorso = ctx.arg.testo("percorso");
    // The name is kept as given, blanks included; only control characters are refused.
    const std::string nome = ctx.arg.testo("nome");
    rifiuta_caratteri_di_controllo(nome, "il nome del progetto");
    // Control characters are refused before this point, so a rejected name creates no project.
    return info_progetto(percorso, crea_progetto_nuovo(percorso, nome));
}

Json apri_progetto(ContestoComando& ctx) {
    const std::string percorso = ctx.arg.testo("percorso");
    return info_progetto(percorso, apri_progetto_esistente(percorso));
}

Json modifiche_non_salvate(ContestoComando& ctx) { return conta_modifiche_non_salvate(ctx.conn()); }

Json accedi(ContestoComando& ctx) {
    return orvanta::accedi(ctx.conn(), ctx.arg.testo("userUid"), ctx.arg.testo("password"));
}

Json utenti_elenco(ContestoComando& ctx) { return orvanta::utenti_elenco(ctx.conn()); }

Json crea_utente(ContestoComando& ctx) {
    // ruoli is a list of texts, so several roles can be passed for one user in one call.
    orvanta::crea_utente(ctx.conn(), ctx.arg.intero_opz("attoreId"), ctx.arg.testo("uid"), ctx.arg.testo("nome"),
                         ctx.arg.testo("password"), ctx.arg.lista_testi("ruoli"));
    return nullptr;
}

Json cambia_password(ContestoComando& ctx) {
    // Takes the current password but no actor id; reimposta_password takes an optional actor id
    // and no current password.
    orvanta::cambia_password(ctx.conn(), ctx.arg.intero("userId"), ctx.arg.testo("attuale"), ctx.arg.testo("nuova"));
    return nullptr;
}

Json reimposta_password(ContestoComando& ctx) {
    orvanta::reimposta_password(ctx.conn(), ctx.arg.intero_opz("attoreId"), ctx.arg.intero("userId"),
                                ctx.arg.testo("nuova"));
    return nullptr;
}

}  // namespace orvanta::comandi
