#pragma once
// JSON text written as it is produced: the big reads put their rows straight
// into one string instead of building a tree of values and dumping it. The
// text is byte for byte what nlohmann's compact dump of the same ordered
// values gives, bad UTF-8 in a stored text written as U+FFFD.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

/// Appends `testo` to `uscita` as a JSON string, quotes included: the
/// escapes of nlohmann's dump, each maximal ill-formed UTF-8 subsequence
/// replaced by one U+FFFD.
void scrivi_stringa_json(std::string& uscita, std::string_view testo);

/// Appends `numero` as nlohmann's dump writes a double: the shortest
/// round-tripping digits, "null" for NaN and infinities.
void scrivi_numero_json(std::string& uscita, double numero);

/// Compact JSON text, written value by value; commas are placed by the
/// writer. Keys are written with chiave() or as the first argument of campo().
class ScrittoreJson {
public:
    ScrittoreJson& apri_oggetto() { return apri('{'); }
    ScrittoreJson& chiudi_oggetto() { return chiudi('}'); }
    ScrittoreJson& apri_lista() { return apri('['); }
    ScrittoreJson& chiudi_lista() { return chiudi(']'); }

    ScrittoreJson& chiave(std::string_view nome);

    ScrittoreJson& valore(std::string_view testo);
    ScrittoreJson& valore(const std::string& testo) { return valore(std::string_view(testo)); }
    ScrittoreJson& valore(const char* testo) { return valore(std::string_view(testo)); }
    ScrittoreJson& valore(double numero);
    ScrittoreJson& valore(int64_t numero);
    ScrittoreJson& valore(int numero) { return valore(static_cast<int64_t>(numero)); }
    ScrittoreJson& valore(bool vero);
    ScrittoreJson& valore(std::nullptr_t);
    template <typename T>
    ScrittoreJson& valore(const std::optional<T>& opzionale) {
        return opzionale ? valore(*opzionale) : valore(nullptr);
    }

    /// A whole value already written as JSON text, put in as it is.
    ScrittoreJson& valore_scritto(std::string_view json);

    template <typename T>
    ScrittoreJson& campo(std::string_view nome, const T& v) {
        return chiave(nome).valore(v);
    }

    /// How many bytes are written so far.
    std::size_t dimensione() const { return testo_.size(); }

    /// The text written so far; the writer is left empty.
    std::string prendi() { return std::move(testo_); }

    /// Room for `byte` more bytes, for a caller that knows roughly how much it writes.
    void riserva(std::size_t byte) { testo_.reserve(testo_.size() + byte); }

    /// Room up front for `righe` rows of at most about `byte_riga` bytes: a
    /// big text is then never copied into a larger string as it grows,
    /// which would hold it twice for a moment. Room never written costs
    /// address space, not memory, so the estimate may be generous.
    void riserva_righe(std::size_t righe, std::size_t byte_riga) { riserva(righe * byte_riga); }

private:
    ScrittoreJson& apri(char c);
    ScrittoreJson& chiudi(char c);
    void separa();

    std::string testo_;
    bool dopo_valore_ = false;  // a value ended last: the next one needs a comma
};

}  // namespace orvanta
