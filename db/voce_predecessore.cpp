/*
 * Turns the stored dependencies of a project into predecessor text. leggi_legami_progetto loads
 * the links, and scrivi_voce_predecessore writes one of them, calling scrivi_ritardo_giorni when
 * the lag is not zero.
 */
#include "db/voce_predecessore.hpp"

#include <charconv>

namespace orvanta {
namespace {

constexpr double kMinutiPerGiorno = 480.0;

}  // namespace

std::vector<LegameLetto> leggi_legami_progetto(Connessione& conn, int64_t progetto_id) {
    // Only the successor is tied to the project. The cast sorts UID 9 before 10, which text order
    // would reverse.
    auto st = conn.prepara(
        "SELECT d.succ_id, p.uid_source, d.type, d.lag_minutes FROM dependency d "
        "JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id WHERE s.project_id = ?1 "
        "ORDER BY CAST(p.uid_source AS INTEGER), p.uid_source");
    st.lega(1, progetto_id);
    std::vector<LegameLetto> legami;
    while (st.passo()) legami.push_back({st.intero(0), st.testo(1), st.testo(2), st.intero(3)});
    return legami;
}

std::string scrivi_ritardo_giorni(int64_t ritardo_minuti) {
    const double giorni = static_cast<double>(ritardo_minuti) / kMinutiPerGiorno;
    // Fixed notation with no precision given is the shortest round-trip form
    // without an exponent; a 64-bit lag in days has at most 17 integer digits.
    char cifre[64];
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, giorni, std::chars_format::fixed).ptr;
    std::string testo(cifre, fine);
    // to_chars writes only a minus sign: 720 minutes give 1.5 and need the plus, -480 give -1 as
    // it is.
    if (giorni >= 0) testo.insert(testo.begin(), '+');
    return testo + "g";
}

std::string scrivi_voce_predecessore(const LegameLetto& legame, bool tipo_sempre) {
    // A lag brings the type with it whatever tipo_sempre says: an FS link of 960 minutes reads
    // 7FS+2g, not 7+2g.
    if (legame.ritardo_minuti != 0)
        return legame.uid_predecessore + legame.tipo + scrivi_ritardo_giorni(legame.ritardo_minuti);
    if (!tipo_sempre && legame.tipo == "FS") return legame.uid_predecessore;
    return legame.uid_predecessore + legame.tipo;
}

}  // namespace orvanta
