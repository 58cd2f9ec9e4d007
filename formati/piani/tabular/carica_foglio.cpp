/*
 * Turns a workbook's first sheet into the same grid of texts that the CSV loader makes. Each row
 * passes through cella_in_testo, and its texts then move into the grid's own store, which the
 * cells view, so nothing refers to the sheet once it is gone. Formula cells flagged by the reader
 * and date cells with an impossible serial are noted by row and column on the way, because their
 * text alone no longer tells.
 */
#include "formati/piani/tabular/carica_foglio.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "db/core/date.hpp"
#include "formati/fogli/foglio_calcolo.hpp"

namespace orvanta {
namespace {

std::string decimale(double x) {
    if (!std::isfinite(x)) return x != x ? "NaN" : (x > 0 ? "inf" : "-inf");
    if (x == std::trunc(x)) {
        // As a double this bound is 2^63, one past the largest int64, so the cast below never
        // meets a value it cannot hold.
        if (x >= 9223372036854775807.0) return std::to_string(std::numeric_limits<int64_t>::max());
        if (x <= -9223372036854775808.0) return std::to_string(std::numeric_limits<int64_t>::min());
        return std::to_string(static_cast<int64_t>(x));
    }
    // Only numbers with a fraction get here; the longest, near 1e-308, take about 330 characters
    // in fixed notation, so the buffer has room.
    char buffer[400];
    const auto esito = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    return std::string(buffer, esito.ptr);
}

// The decimal text with its point moved two places right: 0.125 → 12.5.
std::string per_cento(double x) {
    // Moving the point in the text avoids the rounding of a multiplication, where 0.07 * 100 gives
    // 7.000000000000001. 0.005 becomes "000.5", then "0.5%" once the extra zeros go.
    std::string t = decimale(x);
    const bool negativo = t.starts_with('-');
    if (negativo) t.erase(0, 1);
    auto punto = t.find('.');
    if (punto == std::string::npos) {
        t += "00";
    } else {
        std::string frazione = t.substr(punto + 1);
        t.erase(punto);
        frazione.resize(std::max<std::size_t>(frazione.size(), 2), '0');
        t += frazione.substr(0, 2);
        if (frazione.size() > 2) t += "." + frazione.substr(2);
    }
    const auto zeri = t.find_first_not_of('0');
    t = zeri == std::string::npos ? "0" : (t[zeri] == '.' ? "0" + t.substr(zeri) : t.substr(zeri));
    return (negativo && t != "0" ? "-" : "") + t + "%";
}

// The date of a number cell shown as a date, when its serial names one.
std::optional<std::string> data_della_cella(const Cella& c, bool data_1904) {
    return converti_seriale_excel(data_1904 ? c.numero + kScarto1904 : c.numero);
}

// The same test that makes cella_in_testo fall back to the serial, so the noted positions match
// the cells that read that way.
bool data_inesistente(const Cella& c, bool data_1904) {
    return c.tipo == Cella::Tipo::numero && c.data && !data_della_cella(c, data_1904);
}

}  // namespace

std::vector<std::string> cella_in_testo(const std::vector<Cella>& riga, bool data_1904) {
    std::vector<std::string> testi;
    testi.reserve(riga.size());
    for (const Cella& c : riga) {
        switch (c.tipo) {
            case Cella::Tipo::vuota: testi.emplace_back(); break;
            case Cella::Tipo::testo:
            case Cella::Tipo::errore: testi.push_back(c.testo); break;
            case Cella::Tipo::booleano: testi.emplace_back(c.numero != 0 ? "true" : "false"); break;
            case Cella::Tipo::numero:
                if (c.data) {
                    const auto data = data_della_cella(c, data_1904);
                    testi.push_back(data ? *data : decimale(c.numero));
                } else if (c.percento) {
                    testi.push_back(per_cento(c.numero));
                } else {
                    testi.push_back(decimale(c.numero));
                }
                break;
        }
    }
    return testi;
}

Griglia carica_foglio(const std::string& percorso) {
    const FoglioLetto foglio = leggi_primo_foglio(percorso);
    Griglia griglia;
    std::size_t celle = 0;
    for (const auto& riga : foglio.righe) celle += riga.size();
    griglia.righe.riserva(foglio.righe.size(), celle);
    for (const auto& riga : foglio.righe) {
        for (std::size_t c = 0; c < riga.size(); ++c) {
            // The row is not closed yet, so righe.size() is the index it will have.
            if (riga[c].formula) griglia.formule_senza_valore.emplace_back(griglia.righe.size(), c);
            if (data_inesistente(riga[c], foglio.data_1904))
                griglia.date_inesistenti.emplace_back(griglia.righe.size(), c);
        }
        for (std::string& testo : cella_in_testo(riga, foglio.data_1904))
            griglia.righe.aggiungi_cella(testo.empty() ? std::string_view() : griglia.testi.conserva(std::move(testo)));
        griglia.righe.chiudi_riga();
    }
    return griglia;
}

}  // namespace orvanta
