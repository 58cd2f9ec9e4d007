/*
 * Turns a generated plan into semicolon-separated text, one row per task, and writes it in a
 * single call. Resource names are gathered per task first, because assignments come as a separate
 * list. Each row is then built as plain values in header order, and quoting happens only when they
 * are joined. That is why lists inside a cell can use the field delimiter themselves.
 */
#include <charconv>
#include <cmath>
#include <string_view>

#include "bench/generatore/piano_esportato.hpp"
#include "bench/generatore/piano_tabellare.hpp"
#include "db/core/file_sistema.hpp"

namespace orvanta::bench {
namespace {

// The 17 titles must keep the order of the values built for each row; nothing else ties the two
// together.
constexpr const char* kIntestazione =
    "ID;Nome attività;WBS;Riepilogo;Milestone;Critico;Durata;Inizio;Fine;Predecessori;Nomi risorse;"
    "% completamento;Inizio effettivo;Fine effettiva;Costo;Lavoro;Margine totale\r\n";

// Up to `cifre` decimals, trailing zeros dropped, with a decimal comma and,
// when asked, a point before every three digits of the whole part. Written
// by hand: printf would follow the process's locale.
std::string all_italiana(double v, int cifre, bool migliaia = false) {
    char buffer[64];
    const auto fine = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, cifre).ptr;
    std::string_view t(buffer, static_cast<std::size_t>(fine - buffer));
    std::string segno;
    // The sign is set aside so that grouping counts digits alone: -1234.5 with points becomes
    // -1.234,5.
    if (t.starts_with('-')) segno = "-", t.remove_prefix(1);
    const auto punto = t.find('.');
    std::string intero(t.substr(0, punto));
    std::string frazione(punto == std::string_view::npos ? std::string_view() : t.substr(punto + 1));
    while (!frazione.empty() && frazione.back() == '0') frazione.pop_back();
    // Works from the right so earlier insertions don't move later positions. The index is signed
    // because it can drop below zero, as for a whole part of two digits.
    if (migliaia)
        for (auto i = static_cast<std::ptrdiff_t>(intero.size()) - 3; i > 0; i -= 3)
            intero.insert(static_cast<std::size_t>(i), ".");
    // A small negative can round to nothing: -0.001 at two decimals prints as -0.00 and should
    // read 0.
    if (segno == "-" && intero == "0" && frazione.empty()) segno.clear();
    return segno + intero + (frazione.empty() ? "" : "," + frazione);
}

// "2024-03-04" as 04/03/2024.
std::string data_italiana(const std::optional<std::string>& data) {
    if (!data) return "";
    return data->substr(8, 2) + "/" + data->substr(5, 2) + "/" + data->substr(0, 4);
}

const char* tipo_italiano(const std::string& tipo) {
    if (tipo == "SS") return "II";
    if (tipo == "SF") return "IF";
    if (tipo == "FF") return "FF";
    return "FI";
}

// The field as written, in quotes when it holds the delimiter or a quote.
std::string campo(const std::string& testo) {
    if (testo.find_first_of(";\"\r\n") == std::string::npos) return testo;
    std::string t = "\"";
    for (const char c : testo) t += c == '"' ? std::string("\"\"") : std::string(1, c);
    return t + "\"";
}

}  // namespace

void scrivi_piano_csv(const std::string& progetto, const std::string& csv) {
    const PianoEsportato piano = leggi_piano_esportato(progetto);
    std::vector<std::string> risorse(piano.task.size());
    for (const auto& a : piano.assegnazioni) {
        auto& cella = risorse[a.task];
        if (!cella.empty()) cella += ";";
        cella += piano.risorse[a.risorsa].nome;
        // Full units are left unmarked; 0.5 shows as [50%].
        if (a.unita != 1) cella += " [" + all_italiana(a.unita * 100, 2) + "%]";
    }
    const auto si_no = [](bool v) { return v ? "Sì" : "No"; };
    std::string testo = kIntestazione;
    for (std::size_t i = 0; i < piano.task.size(); ++i) {
        const auto& t = piano.task[i];
        std::string predecessori;
        for (const auto& p : t.predecessori) {
            if (!predecessori.empty()) predecessori += ";";
            predecessori += p.pred + tipo_italiano(p.tipo);
            // Minutes become days of 480, so 240 reads +0,5g. A negative number already carries
            // its sign, so only the plus is added.
            if (p.ritardo != 0)
                predecessori += (p.ritardo > 0 ? "+" : "") + all_italiana(static_cast<double>(p.ritardo) / 480, 4) + "g";
        }
        // Actual dates are the planned ones, shown once there is progress for the start and at 100
        // percent for the finish.
        const std::string valori[] = {
            t.uid,
            t.nome,
            t.wbs,
            si_no(t.riepilogo),
            si_no(t.milestone),
            si_no(t.critico),
            all_italiana(t.durata, 2) + " g",
            data_italiana(t.inizio),
            data_italiana(t.fine),
            predecessori,
            risorse[i],
            all_italiana(t.pct, 0),
            t.pct > 0 ? data_italiana(t.inizio) : "",
            t.pct >= 100 ? data_italiana(t.fine) : "",
            "€ " + all_italiana(t.costo, 2, true),
            all_italiana(t.lavoro, 2, true) + " h",
            t.margine ? all_italiana(*t.margine, 3) + " g" : "",
        };
        for (std::size_t k = 0; k < std::size(valori); ++k) testo += (k ? ";" : "") + campo(valori[k]);
        testo += "\r\n";
    }
    crea_file(csv, testo);
}

}  // namespace orvanta::bench
