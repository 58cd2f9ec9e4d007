/*
 * Turns typed predecessor text into items and stored dependencies back into text. Reading splits
 * the text at commas and semicolons, takes digits, link type and lag from each piece, and throws
 * on the first bad one, so a caller never gets a partial list. Writing passes through one
 * formatter for the whole-project, single-task and identity-based texts, so a link looks the same
 * in all three. Lags are held as whole minutes and written as days.
 */
#include "db/piano/task/testo_predecessori.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "db/piano/task/limiti.hpp"
#include "db/piano/task/riga_task.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

char minuscola(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char maiuscola(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Digits, an optional fraction after '.', an optional exponent: nothing else.
bool numero_decimale(std::string_view t) {
    std::size_t i = 0;
    // Moves i past a run of digits and fails when there is none, so "5.", ".5" and "1e" are
    // refused while "1.5e2" passes. The strict check is needed because from_chars would accept
    // "inf" and stop quietly at trailing characters.
    auto cifre = [&] {
        const std::size_t da = i;
        while (i < t.size() && cifra_decimale(t[i])) ++i;
        return i > da;
    };
    if (!cifre()) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!cifre()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!cifre()) return false;
    }
    return i == t.size();
}

// Converting a double outside the range of int64_t is undefined behaviour, so the value is clamped
// first. 2^63 is exact as a double and the int64_t maximum is not, hence the comparison with >=.
// NaN would pass both tests and must not be handed in.
int64_t satura(double minuti) {
    constexpr double kLimite = 9223372036854775808.0;  // 2^63
    if (minuti >= kLimite) return std::numeric_limits<int64_t>::max();
    if (minuti <= -kLimite) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(minuti);
}

// The lag of one piece in minutes; `pezzo` is the whole piece, for the messages.
int64_t leggi_ritardo(std::string_view testo, const std::string& pezzo) {
    if (testo.empty()) return 0;
    const bool negativo = testo.front() == '-';
    std::size_t segni = 0;
    while (segni < testo.size() && (testo[segni] == '+' || testo[segni] == '-')) ++segni;
    std::string resto = rifila(testo.substr(segni));
    for (char& c : resto) c = minuscola(c);
    // Days are the default unit: "2", "2g" and "2d" are the same lag, while "2h" is 120 minutes.
    double unita = kMinutiPerGiorno;
    if (!resto.empty() && resto.back() == 'h') {
        resto.pop_back();
        unita = 60;
    } else {
        while (!resto.empty() && (resto.back() == 'g' || resto.back() == 'd')) resto.pop_back();
    }
    const std::string numero = rifila(resto);
    if (!numero_decimale(numero)) throw ErroreComando("ritardo di «" + cita(pezzo) + "» non riconosciuto");
    double valore = 0;
    if (std::from_chars(numero.data(), numero.data() + numero.size(), valore).ec == std::errc::result_out_of_range) {
        // Too small for a double is no lag; too large is beyond any bound.
        const auto e = numero.find_first_of("eE");
        // The sign of the exponent picks the value: "1e-400" becomes 0, and "1e400" becomes
        // infinity, which satura clamps and the limit below then refuses.
        const bool minuscolo = e != std::string::npos && e + 1 < numero.size() && numero[e + 1] == '-';
        valore = minuscolo ? 0.0 : std::numeric_limits<double>::infinity();
    }
    // Rounds to the nearest whole minute: "0.01h" is 0.6 minutes and becomes 1.
    const int64_t minuti = satura(std::round((negativo ? -valore : valore) * unita));
    // Beyond ten years of working days a lag is a typing slip, and no date
    // could hold where it leads.
    constexpr int64_t kMinutiMassimi = kGiorniLavorativiMassimi * kMinutiPerGiorno;
    if (minuti > kMinutiMassimi || minuti < -kMinutiMassimi)
        throw ErroreComando("ritardo di «" + cita(pezzo) + "» oltre il limite di " +
                            std::to_string(kGiorniLavorativiMassimi) + " giorni lavorativi");
    return minuti;
}

VocePredecessore leggi_voce(const std::string& pezzo) {
    // front() needs a non-empty piece; analizza_testo_predecessori skips the empty ones before
    // calling.
    if (!cifra_decimale(pezzo.front()))
        throw ErroreComando("predecessore «" + cita(pezzo) + "» non riconosciuto (atteso es. 3, 5SS, 7FS+2g)");
    std::size_t n = 0;
    while (n < pezzo.size() && cifra_decimale(pezzo[n])) ++n;
    VocePredecessore voce{pezzo.substr(0, n), "FS", 0};
    std::string resto = rifila(std::string_view(pezzo).substr(n));
    if (resto.size() >= 2) {
        // Two characters that are no link type stay in resto for leggi_ritardo: in "7+2g" they
        // begin the lag, in "5xx" they are refused there. For "7ss+2g" the type becomes SS and
        // "+2g" is left.
        const std::string tipo{maiuscola(resto[0]), maiuscola(resto[1])};
        if (tipo == "FS" || tipo == "SS" || tipo == "FF" || tipo == "SF") {
            voce.tipo = tipo;
            resto = resto.substr(2);
        }
    }
    voce.ritardo_minuti = leggi_ritardo(rifila(resto), pezzo);
    return voce;
}

// Days in the shortest plain decimal form that reads back as the same double.
std::string giorni_di_ritardo(int64_t minuti) {
    const double giorni = static_cast<double>(minuti) / kMinutiPerGiorno;
    char buffer[400];
    const auto fine = std::to_chars(buffer, buffer + sizeof buffer, giorni, std::chars_format::fixed).ptr;
    std::string testo(buffer, fine);
    // to_chars writes a minus but never a plus, so the plus is added here.
    return giorni > 0 ? "+" + testo : testo;
}

// FS is left out only when there is no lag, giving "3", "5SS" or "7FS+2g"; leggi_voce reads a bare
// UID back as FS with lag 0.
std::string voce_scritta(const std::string& uid, const std::string& tipo, int64_t minuti) {
    if (minuti != 0) return uid + tipo + giorni_di_ritardo(minuti) + "g";
    if (tipo == "FS") return uid;
    return uid + tipo;
}

}  // namespace

std::string scrivi_ritardo_predecessore(int64_t ritardo_minuti) { return giorni_di_ritardo(ritardo_minuti) + "g"; }

std::vector<VocePredecessore> analizza_testo_predecessori(std::string_view testo) {
    std::vector<VocePredecessore> voci;
    std::unordered_set<std::string> visti;
    std::size_t inizio = 0;
    while (inizio <= testo.size()) {
        std::size_t fine = testo.find_first_of(",;", inizio);
        // The last piece runs to the end of the text, which puts inizio one past the size and ends
        // the loop. Empty pieces are skipped, so "3,,5," gives two items and an empty text gives
        // none.
        if (fine == std::string_view::npos) fine = testo.size();
        const std::string pezzo = rifila(testo.substr(inizio, fine - inizio));
        inizio = fine + 1;
        if (pezzo.empty()) continue;
        VocePredecessore voce = leggi_voce(pezzo);
        // A UID may occur once whatever its type or lag, so "3, 3SS" is refused.
        if (!visti.insert(voce.uid).second) throw ErroreComando("predecessore " + cita(voce.uid) + " indicato più volte");
        voci.push_back(std::move(voce));
    }
    return voci;
}

VociPerTask voci_predecessori(Connessione& conn, int64_t progetto_id) {
    VociPerTask voci;
    auto st = conn.prepara(
        "SELECT d.succ_id, p.uid_source, d.type, d.lag_minutes FROM dependency d "
        "JOIN task p ON p.id = d.pred_id JOIN task s ON s.id = d.succ_id WHERE s.project_id = ?1 ORDER BY " +
        ordine_task("p"));
    st.lega(1, progetto_id);
    while (st.passo()) voci.aggiungi(st.intero(0), voce_scritta(st.testo(1), st.testo(2), st.intero(3)));
    // The query orders rows by predecessor alone, so the items of different tasks arrive mixed.
    // The stable sort brings each task's items together without disturbing that order.
    voci.ordina();
    return voci;
}

void scrivi_testo_predecessori(std::string& testo, const VociPerTask& voci, int64_t task_id) {
    testo.clear();
    // The lookup is a binary search, so voci must already be sorted by ordina, as the result of
    // voci_predecessori is.
    voci.per_ogni(task_id, [&](std::string_view voce) {
        if (!testo.empty()) testo += ", ";
        testo += voce;
    });
}

// Queries a single task instead of building the project's index, with the same formatter,
// separator and row order as the index-based text.
std::string testo_predecessori_task(Connessione& conn, int64_t task_id) {
    std::string testo;
    auto st = conn.prepara(
        "SELECT p.uid_source, d.type, d.lag_minutes FROM dependency d JOIN task p ON p.id = d.pred_id "
        "WHERE d.succ_id = ?1 ORDER BY " +
        ordine_task("p"));
    st.lega(1, task_id);
    while (st.passo()) {
        if (!testo.empty()) testo += ", ";
        testo += voce_scritta(st.testo(0), st.testo(1), st.intero(2));
    }
    return testo;
}

std::vector<LegameIdentificato> legami_identificati(Connessione& conn, int64_t task_id) {
    std::vector<LegameIdentificato> legami;
    auto st = conn.prepara(
        "SELECT p.global_uid, d.type, d.lag_minutes FROM dependency d JOIN task p ON p.id = d.pred_id "
        "WHERE d.succ_id = ?1 ORDER BY " +
        ordine_task("p"));
    st.lega(1, task_id);
    while (st.passo()) legami.push_back({st.testo(0), st.testo(1), st.intero(2)});
    return legami;
}

// Items keep the order of legami, which need not be UID order any more: if predecessors 2 and 5
// have since become 9 and 1, the text reads "9, 1".
std::string testo_dei_legami(Connessione& conn, const std::vector<LegameIdentificato>& legami) {
    std::string testo;
    for (const LegameIdentificato& l : legami) {
        const auto chiave = conn.testo_opz("SELECT uid_source FROM task WHERE global_uid = ?1", l.predecessore);
        if (!chiave) continue;
        // Testing the text rather than the position avoids a leading comma when the first link was
        // skipped.
        if (!testo.empty()) testo += ", ";
        testo += voce_scritta(*chiave, l.tipo, l.ritardo_minuti);
    }
    return testo;
}

}  // namespace orvanta
