#include "formati/piani/tabular/carica_csv.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "db/core/errore.hpp"
#include "db/core/testo_utf8.hpp"

namespace orvanta {
namespace {

// Windows-1252 at 80..9F; the five bytes the code page leaves undefined keep
// the control character of the same code, as browsers read them.
constexpr char16_t kDa80A9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char scegli_delimitatore(std::string_view testo) {
    std::string_view prima = testo.substr(0, testo.find('\n'));
    if (!prima.empty() && prima.back() == '\r') prima.remove_suffix(1);
    const auto punti_e_virgola = std::count(prima.begin(), prima.end(), ';');
    const auto virgole = std::count(prima.begin(), prima.end(), ',');
    return punti_e_virgola > virgole ? ';' : ',';
}

}  // namespace

std::string decodifica_windows_1252(std::string_view dati) {
    std::string fuori;
    fuori.reserve(dati.size() + dati.size() / 8);
    for (const char b : dati) {
        const auto c = static_cast<unsigned char>(b);
        aggiungi_utf8(fuori, c >= 0x80 && c < 0xA0 ? kDa80A9F[c - 0x80] : c);
    }
    return fuori;
}

Griglia carica_csv(std::string dati) {
    Griglia griglia;
    // The cells view the text the grid keeps: the bytes themselves when they
    // are UTF-8, else their decoding.
    std::string_view byte = dati;
    const bool bom = byte.starts_with("\xEF\xBB\xBF");
    if (bom) byte.remove_prefix(3);
    std::string_view testo;
    if (utf8_valido(byte)) {
        testo = griglia.testi.conserva(std::move(dati));
        if (bom) testo.remove_prefix(3);
    } else {
        testo = griglia.testi.conserva(decodifica_windows_1252(byte));
    }
    const char delimitatore = scegli_delimitatore(testo);
    griglia.punto_migliaia = delimitatore == ';';

    const std::size_t n = testo.size();
    std::size_t i = 0;
    std::size_t linea = 1;
    // The bytes that end an unquoted field, looked up rather than compared
    // three times: the loader's time goes mostly into this scan.
    std::array<bool, 256> chiude{};
    chiude[static_cast<unsigned char>(delimitatore)] = chiude['\n'] = chiude['\r'] = true;
    const auto fine_campo = [&](std::size_t da) {
        while (da < n && !chiude[static_cast<unsigned char>(testo[da])]) ++da;
        return da;
    };
    // One field from `i`, leaving `i` at the delimiter, the line end or the
    // end of the text after it.
    const auto leggi_campo = [&]() -> std::string_view {
        if (i >= n || testo[i] != '"') {
            // Unquoted: a quote here is a character (Tubo 3" acciaio).
            const std::size_t inizio = i;
            i = fine_campo(i);
            return testo.substr(inizio, i - inizio);
        }
        // Quoted: up to the quote that is not doubled. What follows it up to
        // the delimiter is kept as written.
        const std::size_t linea_apertura = linea;
        const std::size_t inizio = i + 1;
        std::size_t j = inizio;
        bool raddoppiate = false;
        for (;;) {
            while (j < n && testo[j] != '"' && testo[j] != '\n' && testo[j] != '\r') ++j;
            if (j >= n)
                throw ErroreComando("CSV non valido: virgolette aperte alla riga " + std::to_string(linea_apertura) +
                                    " e mai chiuse");
            if (testo[j] == '"') {
                if (j + 1 < n && testo[j + 1] == '"') {
                    raddoppiate = true;
                    j += 2;
                    continue;
                }
                break;
            }
            if (testo[j] == '\n' || !(j + 1 < n && testo[j + 1] == '\n')) ++linea;
            ++j;
        }
        const std::string_view dentro = testo.substr(inizio, j - inizio);
        i = fine_campo(j + 1);
        const std::string_view coda = testo.substr(j + 1, i - j - 1);
        if (!raddoppiate && coda.empty()) return dentro;
        std::string campo;
        campo.reserve(dentro.size() + coda.size());
        for (std::size_t k = 0; k < dentro.size(); ++k) {
            campo += dentro[k];
            if (dentro[k] == '"') ++k;  // the second of a doubled pair
        }
        campo += coda;
        return griglia.testi.conserva(std::move(campo));
    };

    // Room for the rows at once, a record a line as a rule, and for their
    // cells once the first record tells how many a row holds.
    auto& righe = griglia.righe;
    std::size_t linee = 1;
    for (const char* p = testo.data(); (p = static_cast<const char*>(std::memchr(p, '\n', testo.data() + n - p)));
         ++p)
        ++linee;
    righe.riserva(linee, 0);
    while (i < n) {
        const char c = testo[i];
        if (c == '\r' || c == '\n') {
            // The end of a record, or a blank line, which is no record.
            i += c == '\r' && i + 1 < n && testo[i + 1] == '\n' ? 2 : 1;
            ++linea;
            continue;
        }
        for (;;) {
            righe.aggiungi_cella(leggi_campo());
            if (i >= n || testo[i] != delimitatore) break;
            ++i;
        }
        righe.chiudi_riga();
        // A row never holds more cells than the text has bytes.
        if (righe.size() == 1) righe.riserva(linee, std::min(linee * righe[0].size(), n + 1));
    }
    return griglia;
}

}  // namespace orvanta
