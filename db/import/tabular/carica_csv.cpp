#include "db/import/tabular/carica_csv.hpp"

#include <algorithm>
#include <cstdint>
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

void aggiungi_utf8(std::string& fuori, char32_t c) {
    if (c < 0x80) {
        fuori += static_cast<char>(c);
    } else if (c < 0x800) {
        fuori += static_cast<char>(0xC0 | (c >> 6));
        fuori += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        fuori += static_cast<char>(0xE0 | (c >> 12));
        fuori += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        fuori += static_cast<char>(0x80 | (c & 0x3F));
    }
}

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

Griglia carica_csv(std::string_view dati) {
    if (dati.starts_with("\xEF\xBB\xBF")) dati.remove_prefix(3);
    std::string decodificato;
    if (!utf8_valido(dati)) {
        decodificato = decodifica_windows_1252(dati);
        dati = decodificato;
    }
    const char delimitatore = scegli_delimitatore(dati);

    Griglia griglia;
    griglia.punto_migliaia = delimitatore == ';';
    RigaGriglia riga;
    std::string campo;
    bool record_aperto = false;  // something of the record was read, even an empty quoted field
    std::size_t linea = 1;
    const auto chiudi_campo = [&] {
        riga.push_back(std::move(campo));
        campo.clear();
    };
    const std::size_t n = dati.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = dati[i];
        if (c == '\r' || c == '\n') {
            // A blank line is no record.
            if (record_aperto) {
                chiudi_campo();
                // The next record likely has as many fields: room for them at once.
                const std::size_t campi = riga.size();
                griglia.righe.push_back(std::move(riga));
                riga = RigaGriglia();
                riga.reserve(campi);
                record_aperto = false;
            }
            i += c == '\r' && i + 1 < n && dati[i + 1] == '\n' ? 2 : 1;
            ++linea;
            continue;
        }
        record_aperto = true;
        if (c == delimitatore) {
            chiudi_campo();
            ++i;
            continue;
        }
        if (c == '"' && campo.empty()) {
            // A quoted field: up to the quote that is not doubled. What
            // follows it up to the delimiter is kept as written.
            const std::size_t linea_apertura = linea;
            ++i;
            for (;;) {
                if (i >= n)
                    throw ErroreComando("CSV non valido: virgolette aperte alla riga " + std::to_string(linea_apertura) +
                                        " e mai chiuse");
                const char q = dati[i];
                if (q == '"') {
                    if (i + 1 < n && dati[i + 1] == '"') {
                        campo += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (q == '\n' || (q == '\r' && !(i + 1 < n && dati[i + 1] == '\n'))) ++linea;
                campo += q;
                ++i;
            }
            continue;
        }
        // Unquoted: a quote here is a character (Tubo 3" acciaio).
        std::size_t stop = i;
        while (stop < n && dati[stop] != delimitatore && dati[stop] != '\n' && dati[stop] != '\r') ++stop;
        campo.append(dati.data() + i, stop - i);
        i = stop;
    }
    if (record_aperto) {
        chiudi_campo();
        griglia.righe.push_back(std::move(riga));
    }
    return griglia;
}

}  // namespace orvanta
