// Reading a package file: members in any order, unknown ones ignored, a
// repeated one refused. The parser's events fill the records straight away,
// so a file is never held as text and as a tree of values besides: a whole
// plan's package costs about its own size once read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "db/core/file_sistema.hpp"
#include "sync/json_rigoroso.hpp"
#include "sync/package.hpp"

namespace orvanta {
namespace {

// What the value in hand must be.
enum class Atteso { Testo, TestoOpz, Intero, InteroOpz, Radice, Package, Meta, Righe, Riga, Ignorato };

// An object of the format, with its members in the order a missing one is named.
enum class Livello { Radice, Package, Meta, Righe, Riga };

// One row of a format table. `atteso` decides how the member's value is received, and `richiesto`
// whether esci reports its absence.
struct Membro {
    const char* nome;
    Atteso atteso;
    bool richiesto;
};

// A member's position in its table is also its bit in Cornice::visti and the number that
// testo_in_mano, testo_opz_in_mano and intero compare with. Reordering or inserting a row means
// changing those numbers too: in kMeta, position 4 is createdAt and fills created_at.
constexpr std::array<Membro, 3> kRadice = {{{"package", Atteso::Package, true},
                                            {"contentHash", Atteso::Testo, true},
                                            {"signature", Atteso::Testo, true}}};
constexpr std::array<Membro, 2> kPackage = {{{"meta", Atteso::Meta, true}, {"righe", Atteso::Righe, true}}};
constexpr std::array<Membro, 6> kMeta = {{{"packageUid", Atteso::Testo, true},
                                          {"projectFingerprint", Atteso::Testo, true},
                                          {"baseRevision", Atteso::InteroOpz, false},
                                          {"fromUserGlobalUid", Atteso::TestoOpz, false},
                                          {"createdAt", Atteso::Testo, true},
                                          {"schemaVersion", Atteso::Intero, true}}};
constexpr std::array<Membro, 7> kRiga = {{{"localSeq", Atteso::Intero, true},
                                          {"entity", Atteso::Testo, true},
                                          {"entityId", Atteso::Intero, true},
                                          {"entityGlobalUid", Atteso::TestoOpz, false},
                                          {"action", Atteso::Testo, true},
                                          {"beforeJson", Atteso::TestoOpz, false},
                                          {"afterJson", Atteso::TestoOpz, false}}};

// A pointer and a length, so that tables of different sizes go through the same loops.
struct Membri {
    const Membro* primo;
    std::size_t quanti;
    const Membro* begin() const { return primo; }
    const Membro* end() const { return primo + quanti; }
};

Membri membri_di(Livello l) {
    switch (l) {
        case Livello::Radice: return {kRadice.data(), kRadice.size()};
        case Livello::Package: return {kPackage.data(), kPackage.size()};
        case Livello::Meta: return {kMeta.data(), kMeta.size()};
        case Livello::Riga: return {kRiga.data(), kRiga.size()};
        // The rows are an array without named members; the empty range lets esci close it with
        // nothing to find missing.
        case Livello::Righe: break;
    }
    return {nullptr, 0};
}

const char* descrizione(Atteso a) {
    switch (a) {
        case Atteso::Testo:
        case Atteso::TestoOpz: return "a string";
        case Atteso::Intero:
        case Atteso::InteroOpz: return "i64";
        case Atteso::Radice: return "struct PackageFirmato";
        case Atteso::Package: return "struct Package";
        case Atteso::Meta: return "struct PackageMeta";
        case Atteso::Righe: return "a sequence";
        case Atteso::Riga: return "struct RigaPackage";
        case Atteso::Ignorato: break;
    }
    return "";
}

// A state machine over the parser's events. The stack holds one Cornice per recognised container
// still open, and atteso() derives from its top what the next value must be. In
// `{"package":{"righe":[{"localSeq":7` the stack is Radice, Package, Righe, Riga, and 7 goes into
// local_seq of the last row. A value that does not fit is noted and skipped, with its whole
// content if it is a container.
class LettorePackage : public nlohmann::json_sax<JsonLibero> {
public:
    PackageFirmato firmato;

    // A fault of the text itself (syntax, a repeated member) ends the
    // reading; a value of the wrong kind or a missing member is kept and
    // told once the whole text was found well formed.
    void concludi(bool completo) const {
        if (!completo) throw ErroreComando(errore_sintassi_);
        if (!errore_.empty()) throw ErroreComando(errore_);
    }

    bool null() override {
        const Atteso a = atteso();
        // A null leaves an optional member unset, as if it were absent. An ignored null also
        // passes through sbagliato, which notes nothing for it.
        if (a != Atteso::TestoOpz && a != Atteso::InteroOpz) return sbagliato(JsonLibero(nullptr), a);
        return fatto();
    }
    bool boolean(bool v) override { return sbagliato(JsonLibero(v), atteso()); }
    bool number_integer(number_integer_t v) override { return intero(v, JsonLibero(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        const Atteso a = atteso();
        // Tested before the cast below, which would make such a number negative. The fault is only
        // noted, so the reading continues with the next member.
        if ((a == Atteso::Intero || a == Atteso::InteroOpz) &&
            v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            nota(testo_oltre_i64(v));
            return fatto();
        }
        return intero(static_cast<int64_t>(v), JsonLibero(v));
    }
    bool number_float(number_float_t v, const string_t&) override { return sbagliato(JsonLibero(v), atteso()); }
    bool string(string_t& v) override {
        const Atteso a = atteso();
        if (a == Atteso::Ignorato) return fatto();
        if (a != Atteso::Testo && a != Atteso::TestoOpz) return sbagliato(JsonLibero(v), a);
        // Copied, not moved: the copy is the text's own size, while the
        // parser's buffer, grown by doubling, is kept for the next text.
        if (std::string* campo = testo_in_mano()) *campo = v;
        if (std::optional<std::string>* campo = testo_opz_in_mano()) *campo = v;
        return fatto();
    }
    bool binary(binary_t&) override { return sbagliato(JsonLibero(nullptr), atteso()); }

    bool start_object(std::size_t) override {
        const Atteso a = atteso();
        switch (a) {
            case Atteso::Radice: return entra(Livello::Radice);
            case Atteso::Package: return entra(Livello::Package);
            case Atteso::Meta: return entra(Livello::Meta);
            case Atteso::Riga:
                // The row is added before its members arrive, so righe.back() is the row in hand
                // until its object closes.
                firmato.package.righe.emplace_back();
                return entra(Livello::Riga);
            // The last argument says that a container was opened: its end event will come too and
            // must be matched by ignorati_ rather than by the stack.
            default: return sbagliato(JsonLibero::object(), a, true);
        }
    }
    bool start_array(std::size_t) override {
        const Atteso a = atteso();
        if (a == Atteso::Righe) return entra(Livello::Righe);
        return sbagliato(JsonLibero::array(), a, true);
    }
    bool end_object() override { return esci(); }
    bool end_array() override { return esci(); }

    bool key(string_t& k) override {
        // Inside a skipped value names are not checked, so a repeated one there is accepted.
        if (ignorati_ > 0) return true;
        Cornice& c = pila_.back();
        // An unknown name leaves -1, which makes atteso() answer Ignorato for its value. Unknown
        // names set no bit, so they may also be repeated.
        c.membro = -1;
        int i = 0;
        for (const Membro& m : membri_di(c.livello)) {
            if (k == m.nome) {
                // For a second "righe" in the package, i is 1 and bit value 2 is already set.
                // Returning false ends the parse, and concludi throws this message.
                if (c.visti & (1u << i)) {
                    errore_sintassi_ = "duplicate field `" + k + "`";
                    return false;
                }
                c.visti |= 1u << i;
                c.membro = i;
                break;
            }
            ++i;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        errore_sintassi_ = e.what();
        return false;
    }

private:
    struct Cornice {
        Livello livello;
        // Bit i is set once the member at position i of the level's table has been named, even if
        // its value then proves to be of the wrong kind.
        unsigned visti = 0;
        int membro = -1;  // the member whose value comes next; -1 for one of another name
    };

    Atteso atteso() const {
        // This test comes first because, inside a skipped value, the top of the stack still
        // describes the container around it.
        if (ignorati_ > 0) return Atteso::Ignorato;
        if (pila_.empty()) return finito_ ? Atteso::Ignorato : Atteso::Radice;
        const Cornice& c = pila_.back();
        if (c.livello == Livello::Righe) return Atteso::Riga;
        if (c.membro < 0) return Atteso::Ignorato;
        return membri_di(c.livello).primo[c.membro].atteso;
    }

    // The member of the records that the value in hand fills.
    std::string* testo_in_mano() {
        const Cornice& c = pila_.back();
        PackageMeta& m = firmato.package.meta;
        switch (c.livello) {
            // Reached only after atteso() answered Testo, so the member is 1 or 2 and the second
            // branch is the signature.
            case Livello::Radice: return c.membro == 1 ? &firmato.content_hash : &firmato.signature;
            case Livello::Meta:
                return c.membro == 0 ? &m.package_uid : c.membro == 1 ? &m.project_fingerprint
                                                      : c.membro == 4 ? &m.created_at
                                                                      : nullptr;
            case Livello::Riga: {
                RigaPackage& r = firmato.package.righe.back();
                return c.membro == 1 ? &r.entity : c.membro == 4 ? &r.action : nullptr;
            }
            default: return nullptr;
        }
    }
    std::optional<std::string>* testo_opz_in_mano() {
        const Cornice& c = pila_.back();
        if (c.livello == Livello::Meta && c.membro == 3) return &firmato.package.meta.from_user_global_uid;
        if (c.livello != Livello::Riga) return nullptr;
        RigaPackage& r = firmato.package.righe.back();
        return c.membro == 3 ? &r.entity_global_uid : c.membro == 5 ? &r.before_json
                                                     : c.membro == 6 ? &r.after_json
                                                                     : nullptr;
    }

    // `come_valore` keeps the number as the parser gave it, for the error message: an unsigned
    // value above the signed range would otherwise be shown as negative when a text was expected.
    bool intero(int64_t v, const JsonLibero& come_valore) {
        const Atteso a = atteso();
        if (a == Atteso::Ignorato) return fatto();
        if (a != Atteso::Intero && a != Atteso::InteroOpz) return sbagliato(come_valore, a);
        const Cornice& c = pila_.back();
        PackageMeta& m = firmato.package.meta;
        if (c.livello == Livello::Meta) {
            // The integer members of the meta are at positions 2 and 5, those of a row at 0 and 2,
            // so in both places the else branch has one member left to mean.
            if (c.membro == 2) m.base_revision = v;
            else m.schema_version = v;
        } else if (c.livello == Livello::Riga) {
            RigaPackage& r = firmato.package.righe.back();
            if (c.membro == 0) r.local_seq = v;
            else r.entity_id = v;
        }
        return fatto();
    }

    // Returns true so that the parser goes on and can still find a syntax fault, which takes
    // precedence. For `"entity": [1, [2]]` the outer array is noted and ignorati_ becomes 1, the
    // inner one makes it 2, and the two ends bring it back to 0; the numbers are passed over. A
    // scalar is complete at once, while a container is complete only in esci.
    bool sbagliato(const JsonLibero& v, Atteso a, bool apre = false) {
        if (a != Atteso::Ignorato) nota(testo_tipo_errato(v, descrizione(a)));
        if (apre) ++ignorati_;
        else fatto();
        if (pila_.empty() && !apre) finito_ = true;
        return true;
    }

    void nota(std::string errore) {
        // The first fault met is the one told. A missing member is met when its object closes, so
        // a wrong value inside that object comes before it.
        if (errore_.empty()) errore_ = std::move(errore);
    }

    bool fatto() {
        // The member has had its value. Within a skipped container this must do nothing, since the
        // member on top of the stack is still being passed over.
        if (ignorati_ == 0 && !pila_.empty()) pila_.back().membro = -1;
        return true;
    }

    bool entra(Livello l) {
        // The parent keeps its current member while the child is open; esci clears it through
        // fatto() once the child is popped.
        pila_.push_back({l});
        return true;
    }

    bool esci() {
        if (ignorati_ > 0) {
            // At depth 0 the outermost skipped value has ended, and it counts as the value of the
            // member that held it.
            if (--ignorati_ == 0) {
                if (pila_.empty()) finito_ = true;
                else fatto();
            }
            return true;
        }
        // Copied because the pop destroys the element, while its level and seen bits are still
        // needed.
        const Cornice c = pila_.back();
        pila_.pop_back();
        int i = 0;
        for (const Membro& m : membri_di(c.livello)) {
            // Only the first absent member is named, in table order: a meta holding just
            // packageUid has visti equal to 1, and the message names projectFingerprint.
            if (m.richiesto && !(c.visti & (1u << i))) {
                nota(std::string("missing field `") + m.nome + "`");
                break;
            }
            ++i;
        }
        if (pila_.empty()) finito_ = true;
        else fatto();
        return true;
    }

    std::vector<Cornice> pila_;
    int ignorati_ = 0;  // depth inside a value that fills no record
    bool finito_ = false;
    // Set just before a callback returns false. It is kept apart from errore_, which collects the
    // first fault that does not stop the parser.
    std::string errore_sintassi_;
    std::string errore_;
};

PackageFirmato leggi_con(LettorePackage& lettore, bool completo) {
    // Throws before the records are moved out, so a partly filled package never reaches the
    // caller.
    lettore.concludi(completo);
    return std::move(lettore.firmato);
}

std::string testo_troppo_grande(std::uintmax_t byte) {
    return "il file è di " + std::to_string(byte) + " byte, oltre i " + std::to_string(DIMENSIONE_MASSIMA_PACKAGE) +
           " byte ammessi per un package";
}

// The bytes of an open file a block at a time, as the parser's input.
class Blocchi {
public:
    Blocchi(int fd, std::uintmax_t massimo) : fd_(fd), massimo_(massimo) {}
    int prossimo() {
        if (pos_ == fine_ && !riempi()) return -1;
        // Through unsigned char a byte becomes 0 to 255 and cannot be taken for the -1 of the end:
        // 0xC3, the first byte of an "è" in UTF-8, gives 195, where a signed char would give -61.
        return static_cast<unsigned char>(buffer_[pos_++]);
    }

private:
    // Returns false at the end of the file, when read gives 0. A call interrupted by a signal is
    // repeated, and other failures leave through the parser as ErroreFilePackage.
    bool riempi() {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw ErroreFilePackage(testo_errore_os(errno));
            letti_ += static_cast<std::uintmax_t>(n);
            // Counted on the bytes actually read, because the file may grow after its size was
            // looked at.
            if (letti_ > massimo_) throw ErroreFilePackage(testo_troppo_grande(letti_));
            pos_ = 0;
            fine_ = static_cast<std::size_t>(n);
            return n > 0;
        }
    }

    int fd_;
    std::uintmax_t massimo_;
    std::uintmax_t letti_ = 0;
    std::array<char, 1 << 16> buffer_{};
    std::size_t pos_ = 0, fine_ = 0;
};

// An input iterator over Blocchi; copies share the same blocks, as the
// parser's input needs.
class Cursore {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // With no blocks behind it the cursor counts as finished, which makes it the end of the range.
    Cursore() = default;
    // The first byte is read at once, so the cursor can be dereferenced immediately and an empty
    // file already equals the end.
    explicit Cursore(Blocchi* blocchi) : blocchi_(blocchi) { avanza(); }
    const char& operator*() const { return carattere_; }
    Cursore& operator++() {
        avanza();
        return *this;
    }
    // Compares only whether both are finished, which is enough to test against the end; two
    // cursors at different places in the file are equal.
    bool operator==(const Cursore& altro) const { return finito() == altro.finito(); }

private:
    bool finito() const { return blocchi_ == nullptr || fuori_; }
    void avanza() {
        // Advancing takes the byte from the shared blocks, so it is gone for the copies as well;
        // each copy keeps only the character it last read.
        const int c = blocchi_->prossimo();
        fuori_ = c < 0;
        carattere_ = static_cast<char>(c);
    }
    Blocchi* blocchi_ = nullptr;
    bool fuori_ = true;
    char carattere_ = 0;
};

// Closes the descriptor on every way out of leggi_file_package, including the exceptions thrown
// while parsing.
struct DescrittoreLettura {
    int fd;
    ~DescrittoreLettura() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// For a text already in memory; the size limit is not applied here, unlike in leggi_file_package.
PackageFirmato leggi_package_firmato(std::string_view testo_file) {
    LettorePackage lettore;
    const bool completo = JsonLibero::sax_parse(testo_file, &lettore);
    return leggi_con(lettore, completo);
}

PackageFirmato leggi_file_package(const std::string& percorso) {
    controlla_percorso(percorso);
    // Opened without following a link nor waiting on a pipe, and looked at
    // through the descriptor: no file outside the folder is ever read.
    DescrittoreLettura file{::open(percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) throw ErroreFilePackage(testo_errore_os(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) throw ErroreFilePackage(testo_errore_os(errno));
    // Opening a directory for reading succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode)) throw ErroreFilePackage(testo_errore_os(EISDIR));
    if (!S_ISREG(info.st_mode)) throw ErroreFilePackage("il percorso " + percorso + " non è un file regolare");
    const auto dimensione = static_cast<std::uintmax_t>(info.st_size);
    // Refuses an oversized file before reading a byte of it; one of exactly the maximum size is
    // accepted.
    if (dimensione > DIMENSIONE_MASSIMA_PACKAGE) throw ErroreFilePackage(testo_troppo_grande(dimensione));

    Blocchi blocchi(file.fd, DIMENSIONE_MASSIMA_PACKAGE);
    LettorePackage lettore;
    const bool completo = JsonLibero::sax_parse(Cursore(&blocchi), Cursore(), &lettore);
    return leggi_con(lettore, completo);
}

}  // namespace orvanta
