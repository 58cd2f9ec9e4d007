#pragma once
// JSON text written as it is produced: the big reads put their rows straight
// into one string instead of building a tree of values and dumping it. The
// text is byte for byte what nlohmann's compact dump of the same ordered
// values gives, bad UTF-8 in a stored text written as U+FFFD.
#include <cstdint>
#include <functional>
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

/// Where a writer hands its text over while it writes: a transport that
/// sends a big answer as it is produced, so that the process never holds
/// the whole of it.
using ConsegnaJson = std::function<void(std::string_view)>;

/// Compact JSON text, written value by value; commas are placed by the
/// writer. Keys are written with chiave() or as the first argument of campo().
class ScrittoreJson {
public:
    ScrittoreJson() = default;

    /// A writer that hands its text to `consegna` in blocks of about
    /// kBlocco bytes, each before a key or a value, and keeps only the text
    /// written since; the closing of the outermost value is always kept.
    /// An empty `consegna` makes a writer that holds all of its text.
    explicit ScrittoreJson(ConsegnaJson consegna);

    static constexpr std::size_t kBlocco = 64 * 1024;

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

    /// How many bytes are held, written and not handed over.
    std::size_t dimensione() const { return testo_.size(); }

    /// The text held, written and not handed over; the writer is left empty.
    std::string prendi() { return std::move(testo_); }

    /// Room for `byte` more bytes, for a caller that knows roughly how much
    /// it writes. A writer that hands its text over needs no more than its block.
    void riserva(std::size_t byte) {
        if (!consegna_) testo_.reserve(testo_.size() + byte);
    }

    /// Room up front for `righe` rows of at most about `byte_riga` bytes: a
    /// big text is then never copied into a larger string as it grows,
    /// which would hold it twice for a moment. Room never written costs
    /// address space, not memory, so the estimate may be generous.
    void riserva_righe(std::size_t righe, std::size_t byte_riga) { riserva(righe * byte_riga); }

private:
    ScrittoreJson& apri(char c);
    ScrittoreJson& chiudi(char c);
    void separa();

    ConsegnaJson consegna_;
    std::string testo_;
    bool dopo_valore_ = false;  // a value ended last: the next one needs a comma
};

}  // namespace orvanta
