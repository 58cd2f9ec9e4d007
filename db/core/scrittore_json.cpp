/*
 * Writes compact JSON text directly into a string, with no tree in between. Keys, values and
 * opening brackets first pass through separa(), which hands a full block to the consumer, if there
 * is one, and places the comma due; dopo_valore_ carries that state from call to call. Nesting is
 * not checked: the caller must pair openings with closings and give each key a value. Strings are
 * copied in runs, stopping at bytes that need an escape or a UTF-8 check.
 */
#include "db/core/scrittore_json.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

namespace orvanta {
namespace {

constexpr std::string_view kSostituto = "\xEF\xBF\xBD";

// The range of the byte after `iniziale` in a well-formed sequence, and how
// many continuation bytes follow it; 0 when `iniziale` starts none.
struct Sequenza {
    int seguiti = 0;
    unsigned char minimo = 0x80;
    unsigned char massimo = 0xBF;
};

Sequenza sequenza_da(unsigned char iniziale) {
    if (iniziale >= 0xC2 && iniziale <= 0xDF) return {1};
    // The narrowed second byte keeps out overlong forms after E0 and F0, surrogates after ED and
    // code points above U+10FFFF after F4. The ED test must come before the E1..EF range, which
    // contains it.
    if (iniziale == 0xE0) return {2, 0xA0, 0xBF};
    if (iniziale == 0xED) return {2, 0x80, 0x9F};
    if (iniziale >= 0xE1 && iniziale <= 0xEF) return {2};
    if (iniziale == 0xF0) return {3, 0x90, 0xBF};
    if (iniziale == 0xF4) return {3, 0x80, 0x8F};
    if (iniziale >= 0xF1 && iniziale <= 0xF3) return {3};
    return {};
}

// The well-formed bytes from `pos` on that need no escape.
std::size_t tratto_semplice(std::string_view testo, std::size_t pos) {
    std::size_t fine = pos;
    while (fine < testo.size()) {
        const auto c = static_cast<unsigned char>(testo[fine]);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++fine;
    }
    return fine;
}

void scrivi_controllo(std::string& uscita, unsigned char c) {
    switch (c) {
        case '\b': uscita += "\\b"; return;
        case '\t': uscita += "\\t"; return;
        case '\n': uscita += "\\n"; return;
        case '\f': uscita += "\\f"; return;
        case '\r': uscita += "\\r"; return;
        default: {
            constexpr char kCifre[] = "0123456789abcdef";
            const char escape[] = {'\\', 'u', '0', '0', kCifre[c >> 4], kCifre[c & 0xF]};
            uscita.append(escape, sizeof escape);
        }
    }
}

}  // namespace

void scrivi_stringa_json(std::string& uscita, std::string_view testo) {
    uscita += '"';
    std::size_t pos = 0;
    while (pos < testo.size()) {
        const std::size_t fine = tratto_semplice(testo, pos);
        uscita.append(testo.substr(pos, fine - pos));
        pos = fine;
        if (pos == testo.size()) break;
        const auto c = static_cast<unsigned char>(testo[pos]);
        if (c == '"' || c == '\\') {
            uscita += '\\';
            uscita += static_cast<char>(c);
            ++pos;
            continue;
        }
        if (c < 0x20) {
            scrivi_controllo(uscita, c);
            ++pos;
            continue;
        }
        // A multi-byte sequence: copied when well formed, otherwise its
        // longest well-formed start (at least one byte) becomes one U+FFFD.
        const Sequenza seq = sequenza_da(c);
        // `letti` counts accepted bytes, so a broken sequence is skipped only up to the byte that
        // failed. E2 82 41 stops with letti = 2: one U+FFFD is written and 41 is read again as the
        // letter A.
        std::size_t letti = 1;
        bool intera = seq.seguiti > 0;
        while (intera && letti <= static_cast<std::size_t>(seq.seguiti)) {
            const bool primo = letti == 1;
            // Past the end the byte counts as 0, below every minimum, so a truncated sequence
            // fails.
            const auto b = pos + letti < testo.size() ? static_cast<unsigned char>(testo[pos + letti]) : 0;
            intera = b >= (primo ? seq.minimo : 0x80) && b <= (primo ? seq.massimo : 0xBF);
            if (intera) ++letti;
        }
        if (intera) {
            uscita.append(testo.substr(pos, letti));
        } else {
            uscita += kSostituto;
        }
        pos += letti;
    }
    uscita += '"';
}

void scrivi_numero_json(std::string& uscita, double numero) {
    if (!std::isfinite(numero)) {
        uscita += "null";
        return;
    }
    // nlohmann's own shortest-digits routine, so the text cannot drift from
    // what its dump writes for the same value.
    char cifre[64];
    // The routine writes no terminating NUL; the returned end gives the length.
    const char* fine = nlohmann::detail::to_chars(cifre, cifre + sizeof cifre, numero);
    uscita.append(cifre, static_cast<std::size_t>(fine - cifre));
}

ScrittoreJson::ScrittoreJson(ConsegnaJson consegna) : consegna_(std::move(consegna)) {
    // A block is handed over only before the next item, so the text can pass kBlocco by what was
    // written last; the second block leaves room for that.
    if (consegna_) testo_.reserve(2 * kBlocco);
}

ScrittoreJson& ScrittoreJson::chiave(std::string_view nome) {
    separa();
    scrivi_stringa_json(testo_, nome);
    testo_ += ':';
    // The value after a key must get no comma.
    dopo_valore_ = false;
    return *this;
}

ScrittoreJson& ScrittoreJson::valore(std::string_view testo) {
    separa();
    scrivi_stringa_json(testo_, testo);
    dopo_valore_ = true;
    return *this;
}

ScrittoreJson& ScrittoreJson::valore(double numero) {
    separa();
    scrivi_numero_json(testo_, numero);
    dopo_valore_ = true;
    return *this;
}

ScrittoreJson& ScrittoreJson::valore(int64_t numero) {
    separa();
    char cifre[24];
    const auto esito = std::to_chars(cifre, cifre + sizeof cifre, numero);
    testo_.append(cifre, esito.ptr);
    dopo_valore_ = true;
    return *this;
}

ScrittoreJson& ScrittoreJson::valore(bool vero) {
    separa();
    testo_ += vero ? "true" : "false";
    dopo_valore_ = true;
    return *this;
}

ScrittoreJson& ScrittoreJson::valore(std::nullptr_t) {
    separa();
    testo_ += "null";
    dopo_valore_ = true;
    return *this;
}

ScrittoreJson& ScrittoreJson::valore_scritto(std::string_view json) {
    separa();
    // The pending text goes first: it holds what precedes this value, including any comma separa()
    // has just added.
    if (consegna_ && json.size() >= kBlocco) {
        // Handed over as it is, never copied into the block first.
        consegna_(testo_);
        testo_.clear();
        consegna_(json);
    } else {
        testo_ += json;
    }
    dopo_valore_ = true;
    return *this;
}

ScrittoreJson& ScrittoreJson::apri(char c) {
    separa();
    testo_ += c;
    dopo_valore_ = false;
    return *this;
}

ScrittoreJson& ScrittoreJson::chiudi(char c) {
    // No separa() here: a closing bracket takes no comma, and the text stays held until the next
    // item or prendi().
    testo_ += c;
    dopo_valore_ = true;
    return *this;
}

void ScrittoreJson::separa() {
    if (consegna_ && testo_.size() >= kBlocco) {
        consegna_(testo_);
        testo_.clear();
    }
    // For [1,2] the bracket leaves dopo_valore_ false, so 1 goes in bare; 1 sets it, so 2 gets its
    // comma.
    if (dopo_valore_) testo_ += ',';
}

}  // namespace orvanta
