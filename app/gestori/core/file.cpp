/*
 * Saves text or base64 data to a path and reads text back, with a size cap on reading. Both saves
 * pass salva_file the outcome of consuming an overwrite confirmation for the same path.
 */
#include "app/gestori/core/file.hpp"

#include "app/comandi/sostituzioni_confermate.hpp"
#include "app/versione.hpp"
#include "db/core/base64.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/testo_utf8.hpp"

namespace orvanta::comandi {
namespace {

// Applies to leggi_testo only; the save commands check no size here.
constexpr std::uintmax_t kMassimoLettura = 20971520;  // 20 MiB

}  // namespace

Json salva_testo(ContestoComando& ctx) {
    const std::string percorso = ctx.arg.testo("percorso");
    salva_file(percorso, ctx.arg.testo("contenuto"), consuma_sostituzione_confermata(percorso));
    return nullptr;
}

Json salva_binario(ContestoComando& ctx) {
    const std::string percorso = ctx.arg.testo("percorso");
    // The confirmation serves this call whatever its outcome.
    const bool sostituisci = consuma_sostituzione_confermata(percorso);
    // Decoded in full before the file system is touched.
    const std::string dati = decodifica_base64(ctx.arg.testo("base64"));
    salva_file(percorso, dati, sostituisci);
    return nullptr;
}

Json leggi_testo(ContestoComando& ctx) {
    std::string dati = leggi_file(ctx.arg.testo("percorso"), kMassimoLettura, "file troppo grande (massimo 20 MB)");
    // JSON strings must be UTF-8, so other encodings are refused here rather than failing when the
    // answer is serialised.
    if (!utf8_valido(dati)) throw ErroreComando("stream did not contain valid UTF-8");
    return dati;
}

Json versione_app(ContestoComando&) { return std::string(kVersioneApp); }

}  // namespace orvanta::comandi
