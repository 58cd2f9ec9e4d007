/*
 * Extracts from a binary Excel workbook which cells hold formulas, which show percentages and
 * which numbers may be dates. leggi_formati_biff gets the workbook stream from Contenitore, which
 * reassembles it from the file's sectors, and walks its records: first the globals, then each
 * sheet from its offset. A cell names a style and the style a number format, so the globals must
 * come first. Each sheet's numbers end up sorted with one entry per cell, as the binary search in
 * numero_in_formato requires. A container that cannot be read gives an empty map.
 */
#include "formati/fogli/biff.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "db/core/testo_utf8.hpp"

namespace orvanta {
namespace {

// Marks the end of a sector chain. The mark for a free sector, 0xFFFFFFFF, lies above it, so one
// comparison rules out both.
constexpr std::uint32_t kFineCatena = 0xFFFFFFFE;
constexpr std::string_view kFirma("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Little-endian: the bytes 09 08 give 0x0809. There is no bounds check, so i + 1 must lie within
// b.
std::uint16_t u16(std::string_view b, std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8);
}
std::uint32_t u32(std::string_view b, std::size_t i) {
    return static_cast<std::uint32_t>(u16(b, i)) | static_cast<std::uint32_t>(u16(b, i + 2)) << 16;
}

// The compound file's streams, read through its allocation tables. Any
// inconsistency (a sector outside the file, a chain longer than the table)
// ends the reading with nothing.
class Contenitore {
public:
    explicit Contenitore(std::string_view file) : file_(file) {}

    // Entry names are folded to ASCII upper case before the comparison, so nome_cercato must be in
    // upper case. The result is a copy, independent of the file's bytes.
    std::optional<std::string> flusso(std::string_view nome_cercato) {
        if (file_.size() < 512 || file_.substr(0, 8) != kFirma) return std::nullopt;
        // The sector size as a power of two: 9 gives 512 bytes and 12 gives 4096.
        const std::uint16_t spostamento = u16(file_, 0x1E);
        if (spostamento != 9 && spostamento != 12) return std::nullopt;
        settore_ = std::size_t{1} << spostamento;
        // Must come before the first chain is followed, the directory's included.
        if (!leggi_fat()) return std::nullopt;
        const auto cartella = catena(fat_, u32(file_, 0x30), settore_, nullptr);
        if (!cartella) return std::nullopt;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> radice, trovato;
        for (std::size_t i = 0; i + 128 <= cartella->size(); i += 128) {
            const std::string_view voce(cartella->data() + i, 128);
            const std::uint16_t lunghezza = u16(voce, 0x40);
            const auto tipo = static_cast<unsigned char>(voce[0x42]);
            // The length is in bytes and counts the closing zero: "WORKBOOK" has 18, of which the
            // loop below reads 16. Unused entries, with length 0, are skipped here.
            if (lunghezza < 2 || lunghezza > 64) continue;
            std::string nome;
            for (std::size_t k = 0; k + 2 < lunghezza; k += 2) {
                const std::uint16_t c = u16(voce, k);
                nome += c < 0x80 ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c) : '?';
            }
            // Type 5 is the root entry, whose chain holds the mini stream, and type 2 is a stream.
            // Both keep their first sector at 0x74 and their size at 0x78.
            if (tipo == 5) radice = std::pair{u32(voce, 0x74), u32(voce, 0x78)};
            if (tipo == 2 && nome == nome_cercato) trovato = std::pair{u32(voce, 0x74), u32(voce, 0x78)};
        }
        if (!trovato) return std::nullopt;
        const auto [inizio, dimensione] = *trovato;
        std::optional<std::string> byte;
        // The header's cutoff, normally 4096, decides which table the first sector belongs to; the
        // same number means another place in the other table.
        if (dimensione >= u32(file_, 0x38)) {
            byte = catena(fat_, inizio, settore_, nullptr);
        } else {
            // A small stream lives in the mini stream, 64-byte sectors of the root's data.
            if (!radice) return std::nullopt;
            const auto mini_fat_byte = catena(fat_, u32(file_, 0x3C), settore_, nullptr);
            const auto mini_flusso = catena(fat_, radice->first, settore_, nullptr);
            if (!mini_fat_byte || !mini_flusso) return std::nullopt;
            std::vector<std::uint32_t> mini_fat;
            for (std::size_t i = 0; i + 4 <= mini_fat_byte->size(); i += 4) mini_fat.push_back(u32(*mini_fat_byte, i));
            byte = catena(mini_fat, inizio, 64, &*mini_flusso);
        }
        // A chain yields whole sectors: a stream of 1000 bytes arrives as 16 mini sectors, 1024
        // bytes, and is cut to its size.
        if (!byte || byte->size() < dimensione) return std::nullopt;
        byte->resize(dimensione);
        return byte;
    }

private:
    bool leggi_fat() {
        std::vector<std::uint32_t> settori_fat;
        // The header has room for the first 109 sectors of the allocation table; a larger file
        // lists the others in a chain of extra sectors.
        for (std::size_t i = 0; i < 109; ++i) settori_fat.push_back(u32(file_, 0x4C + 4 * i));
        std::uint32_t difat = u32(file_, 0x44);
        // Each extra sector ends with the number of the next one, so a 512-byte sector lists 127
        // table sectors, not 128. The limit on passi stops a chain that loops.
        for (std::size_t passi = 0; difat < kFineCatena && passi < totale(); ++passi) {
            const auto s = settore(difat);
            if (!s) return false;
            for (std::size_t i = 0; i + 4 < s->size(); i += 4) settori_fat.push_back(u32(*s, i));
            difat = u32(*s, s->size() - 4);
        }
        const std::uint32_t numero = u32(file_, 0x2C);
        if (numero > settori_fat.size()) return false;
        // The order matters, since an entry's index is a sector number: with 512-byte sectors,
        // table sector k describes sectors 128k to 128k + 127.
        for (std::size_t k = 0; k < numero; ++k) {
            const auto s = settore(settori_fat[k]);
            if (!s) return false;
            for (std::size_t i = 0; i + 4 <= s->size(); i += 4) fat_.push_back(u32(*s, i));
        }
        return true;
    }
    std::size_t totale() const { return file_.size() / settore_; }
    std::optional<std::string_view> settore(std::uint32_t n) const {
        // The header occupies the place before sector 0, hence the + 1: with 512-byte sectors,
        // sector 0 starts at byte 512.
        const std::size_t da = (static_cast<std::size_t>(n) + 1) * settore_;
        if (n >= kFineCatena || da + settore_ > file_.size()) return std::nullopt;
        return file_.substr(da, settore_);
    }
    // The bytes of a chain of `tabella` from `inizio`: sectors of the file,
    // or of `mini` in 64-byte pieces.
    std::optional<std::string> catena(const std::vector<std::uint32_t>& tabella, std::uint32_t inizio,
                                      std::size_t misura, const std::string* mini) const {
        std::string byte;
        std::size_t passi = 0;
        for (std::uint32_t n = inizio; n != kFineCatena; n = tabella[n]) {
            // Checked before the loop step reads tabella[n]. A chain without repeats cannot have
            // more links than the table has entries, so a loop ends here with nothing.
            if (n >= tabella.size() || ++passi > tabella.size()) return std::nullopt;
            if (mini) {
                const std::size_t da = static_cast<std::size_t>(n) * misura;
                if (da + misura > mini->size()) return std::nullopt;
                byte.append(*mini, da, misura);
            } else {
                const auto s = settore(n);
                if (!s) return std::nullopt;
                byte.append(*s);
            }
        }
        return byte;
    }

    // Borrowed, so the caller's bytes must outlive the container.
    std::string_view file_;
    std::size_t settore_ = 512;
    std::vector<std::uint32_t> fat_;
};

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kFormato = 0x041E, kXf = 0x00E0, kFoglio = 0x0085,
                        kFormula = 0x0006, kNumero = 0x0203, kRk = 0x027E, kMulRk = 0x00BD;

// A record of the workbook stream: its type and its data.
struct Record {
    std::uint16_t tipo;
    // A view into the stream, valid only while the stream's string lives.
    std::string_view dati;
};

// On success pos moves past the 4-byte header and the data, 14 bytes for a record with 10 of data.
// A truncated record gives nullopt and so ends the callers' loops just as the end of the stream
// does.
std::optional<Record> record_a(std::string_view flusso, std::size_t& pos) {
    if (pos + 4 > flusso.size()) return std::nullopt;
    const std::uint16_t tipo = u16(flusso, pos), lunghezza = u16(flusso, pos + 2);
    if (pos + 4 + lunghezza > flusso.size()) return std::nullopt;
    const Record r{tipo, flusso.substr(pos + 4, lunghezza)};
    pos += 4 + lunghezza;
    return r;
}

// An unicode string of BIFF8: 8-bit characters (Latin-1) or UTF-16, as UTF-8.
std::string testo_biff(std::string_view dati, std::size_t caratteri, bool largo) {
    std::string t;
    for (std::size_t i = 0; i < caratteri; ++i) {
        const std::size_t da = largo ? 2 * i : i;
        // The character count comes from the record and may exceed its data; the text then stops
        // at the last whole character.
        if (da + (largo ? 2 : 1) > dati.size()) break;
        aggiungi_utf8(t, largo ? u16(dati, da) : static_cast<unsigned char>(dati[da]));
    }
    return t;
}

// The value of an RK number: a 30-bit integer or the high bits of a double,
// hundredths when its lowest bit says so.
double valore_rk(std::uint32_t rk) {
    double v;
    if (rk & 2) {
        // The shift drops the two flag bits and keeps the sign.
        v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bit = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bit, sizeof v);
    }
    // 4939 is 1234 * 4 + 3, so both flags are set: the integer 1234 becomes 12.34.
    return rk & 1 ? v / 100 : v;
}

double valore_double(std::string_view d, std::size_t i) {
    const std::uint64_t bit = static_cast<std::uint64_t>(u32(d, i)) | static_cast<std::uint64_t>(u32(d, i + 4)) << 32;
    double v;
    std::memcpy(&v, &bit, sizeof v);
    return v;
}

// Built-in date and time formats (14 to 22, 45 to 47, and the East Asian
// ones), and the file's own, which start at 164.
bool formato_forse_data(std::uint16_t formato) {
    // True means only "perhaps": from 164 on the format's code is not looked at, and it may be no
    // date at all.
    return (formato >= 14 && formato <= 22) || (formato >= 27 && formato <= 36) || (formato >= 45 && formato <= 47) ||
           (formato >= 50 && formato <= 58) || formato >= 164;
}

// A number format showing a percentage: "%" outside quoted text.
bool formato_percento(std::string_view codice) {
    bool virgolette = false;
    // A backslash makes the next character literal, so 0.00% counts but 0\% does not.
    for (std::size_t i = 0; i < codice.size(); ++i) {
        if (codice[i] == '"') virgolette = !virgolette;
        else if (codice[i] == '\\') ++i;
        else if (codice[i] == '%' && !virgolette) return true;
    }
    return false;
}

}  // namespace

std::unordered_map<std::string, FormatiBiff> leggi_formati_biff(std::string_view file) {
    std::unordered_map<std::string, FormatiBiff> esito;
    Contenitore contenitore(file);
    // Excel 97 and later name the stream "Workbook", earlier versions "Book"; the names are in
    // upper case to match the folding in flusso.
    auto flusso = contenitore.flusso("WORKBOOK");
    if (!flusso) flusso = contenitore.flusso("BOOK");
    if (!flusso) return esito;

    // The globals: number formats, cell styles and where each sheet begins.
    std::unordered_map<std::uint16_t, bool> formati_percento;
    // A cell's style number is an index into this vector, so the records must be added in stream
    // order.
    std::vector<std::uint16_t> stili;  // each style's number format
    std::vector<std::pair<std::string, std::uint32_t>> fogli;
    std::size_t pos = 0;
    // The globals end at the first end-of-file record; the sheets follow in the same stream.
    while (const auto r = record_a(*flusso, pos)) {
        if (r->tipo == kEof) break;
        const auto& d = r->dati;
        if (r->tipo == kFormato && d.size() >= 5) {
            formati_percento[u16(d, 0)] = formato_percento(testo_biff(d.substr(5), u16(d, 2), d[4] & 1));
        } else if (r->tipo == kXf && d.size() >= 4) {
            stili.push_back(u16(d, 2));
        } else if (r->tipo == kFoglio && d.size() >= 8 && d[5] == 0) {
            // The type byte d[5] is 0 for a worksheet; charts and macro sheets are left out. The
            // offset counts from the start of the stream and later becomes pos.
            fogli.emplace_back(testo_biff(d.substr(8), static_cast<unsigned char>(d[6]), d[7] & 1), u32(d, 0));
        }
    }
    const auto percento = [&](std::uint16_t stile) {
        if (stile >= stili.size()) return false;
        const std::uint16_t formato = stili[stile];
        // The built-in formats 0% and 0.00%, recognised by number because the file need not carry
        // a record for them.
        if (formato == 9 || formato == 10) return true;
        const auto it = formati_percento.find(formato);
        return it != formati_percento.end() && it->second;
    };
    const auto forse_data = [&](std::uint16_t stile) {
        // Percentages are excluded because a custom one, numbered 164 or above, would otherwise
        // pass for a possible date.
        return stile < stili.size() && formato_forse_data(stili[stile]) && !percento(stile);
    };

    for (const auto& [nome, inizio] : fogli) {
        // Creates the entry before the offset is checked, so a sheet that does not start with a
        // BOF record is still listed, with no formats.
        FormatiBiff& f = esito[nome];
        pos = inizio;
        const auto bof = record_a(*flusso, pos);
        if (!bof || bof->tipo != kBof) continue;
        while (const auto r = record_a(*flusso, pos)) {
            if (r->tipo == kEof) break;
            const auto& d = r->dati;
            // Row, column and style take the first six bytes of a cell record.
            if (d.size() < 6) continue;
            const FormatiBiff::Posizione cella{u16(d, 0), u16(d, 2)};
            if (r->tipo == kFormula && d.size() >= 14) {
                // Formula cells are recorded as formulas and, where it applies, as percentages;
                // their stored result is not added to numeri_in_formato.
                f.formule.insert(cella);
                if (percento(u16(d, 4))) f.percento.insert(cella);
            } else if ((r->tipo == kNumero && d.size() >= 14) || (r->tipo == kRk && d.size() >= 10)) {
                const std::uint16_t stile = u16(d, 4);
                if (percento(stile)) f.percento.insert(cella);
                else if (forse_data(stile))
                    f.numeri_in_formato.emplace_back(cella,
                                                     r->tipo == kNumero ? valore_double(d, 6) : valore_rk(u32(d, 6)));
            } else if (r->tipo == kMulRk) {
                // Column after column from the first: a style and a value each, six bytes.
                const std::size_t ultima = u16(d, d.size() - 2);
                // The last two bytes hold the last column and are not part of a pair. Three cells
                // from column 2 make 4 + 3 * 6 + 2 = 24 bytes: i takes 4, 10 and 16, and both
                // limits stop the loop after column 4.
                for (std::size_t i = 4, colonna = cella.second; i + 6 <= d.size() - 2 && colonna <= ultima;
                     i += 6, ++colonna) {
                    const std::uint16_t stile = u16(d, i);
                    if (percento(stile)) f.percento.insert({cella.first, colonna});
                    else if (forse_data(stile))
                        f.numeri_in_formato.emplace_back(FormatiBiff::Posizione{cella.first, colonna},
                                                         valore_rk(u32(d, i + 2)));
                }
            }
        }
        // By position, the last record of a cell kept, for the lookups.
        std::stable_sort(f.numeri_in_formato.begin(), f.numeri_in_formato.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Going backwards, unique keeps the last record of each cell, because the stable sort left
        // equal positions in stream order: 5 and then 7 for one cell leaves 7. The survivors
        // gather at the back, so the part before ultimi.base() is erased.
        const auto ultimi = std::unique(f.numeri_in_formato.rbegin(), f.numeri_in_formato.rend(),
                                        [](const auto& a, const auto& b) { return a.first == b.first; });
        f.numeri_in_formato.erase(f.numeri_in_formato.begin(), ultimi.base());
    }
    return esito;
}

std::optional<double> FormatiBiff::numero_in_formato(Posizione qui) const {
    const auto it = std::lower_bound(numeri_in_formato.begin(), numeri_in_formato.end(), qui,
                                     [](const auto& voce, const Posizione& p) { return voce.first < p; });
    // lower_bound stops at the first position not before qui, which may be a later cell, so
    // equality must be tested.
    if (it == numeri_in_formato.end() || it->first != qui) return std::nullopt;
    return it->second;
}

}  // namespace orvanta
