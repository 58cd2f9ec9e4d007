/*
 * Turns a package into JSON text, hashes and signs that text, and checks a signed package against
 * both. One writer produces two forms: the compact canonical text, which is what gets hashed and
 * signed, and the indented file form, which is not. Text leaves the writer in pieces through a
 * callback, so one serialisation can feed the digests or a string. Verification serialises the
 * package again and compares, so it works only while the writer gives the same bytes for the same
 * values.
 */
#include "sync/package.hpp"

#include <openssl/crypto.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

#include "db/core/errore.hpp"

namespace orvanta {
namespace {

// Appends `s` as a quoted JSON string. Only the quote, the backslash and bytes below 0x20 are
// escaped; everything else, UTF-8 sequences included, is copied as it is. The choice of escapes is
// part of the canonical text: another valid spelling of the same character would change the hash.
void stringa(std::string& out, std::string_view s) {
    static constexpr char kCifre[] = "0123456789abcdef";
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kCifre[c >> 4];
                    out += kCifre[c & 0xf];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void stringa_opz(std::string& out, const std::optional<std::string>& s) {
    if (s)
        stringa(out, *s);
    else
        out += "null";
}

void intero_opz(std::string& out, const std::optional<int64_t>& v) { out += v ? std::to_string(*v) : "null"; }

// One writer for both forms: the canonical compact text, or the file's
// pretty form with each member on its own line, two spaces per level. The
// text goes to `scarico` a piece at a time: a whole plan's package is never
// held twice, neither to hash it nor to write it.
class Scrittore {
public:
    Scrittore(bool bello, const ScaricoTesto& scarico) : bello_(bello), scarico_(scarico) {}

    void apri(char c) {
        out_ += c;
        ++livello_;
        primo_ = true;
    }
    void chiudi(char c) {
        // The level drops before the break, so the bracket lines up with the line that opened it;
        // an empty container closes at once, as [].
        --livello_;
        if (!primo_) a_capo();
        out_ += c;
        // The container just closed counts as an element of its parent, so the next sibling gets a
        // comma.
        primo_ = false;
    }
    // Writes only the name: the caller must append exactly one value through out(), or open a
    // container, before the next key.
    void chiave(std::string_view k) {
        elemento();
        stringa(out_, k);
        out_ += bello_ ? ": " : ":";
    }
    void elemento() {
        if (!primo_) out_ += ',';
        a_capo();
        primo_ = false;
        // Flushes only between elements, so the buffer can pass 65,536 bytes by as much as one
        // long value, and a piece may end right after a comma or an indentation.
        if (out_.size() >= kPezzo) svuota();
    }
    std::string& out() { return out_; }
    // The destructor does not flush, so whoever finishes a text must call this or lose its tail.
    void svuota() {
        if (out_.empty()) return;
        scarico_(out_);
        out_.clear();
    }

private:
    static constexpr std::size_t kPezzo = 1 << 16;
    void a_capo() {
        if (!bello_) return;
        out_ += '\n';
        out_.append(static_cast<size_t>(livello_) * 2, ' ');
    }
    bool bello_;
    const ScaricoTesto& scarico_;
    int livello_ = 0;
    // True while the open container has no element yet: it decides the comma, and whether the
    // closing bracket gets its own line.
    bool primo_ = true;
    std::string out_;
};

// Member names and their order enter the hash and the signature: renaming, moving or adding one
// makes packages signed before fail verification.
void scrivi_package(Scrittore& w, const Package& p) {
    w.apri('{');
    w.chiave("meta");
    w.apri('{');
    const PackageMeta& m = p.meta;
    w.chiave("packageUid");
    stringa(w.out(), m.package_uid);
    w.chiave("projectFingerprint");
    stringa(w.out(), m.project_fingerprint);
    w.chiave("baseRevision");
    intero_opz(w.out(), m.base_revision);
    w.chiave("fromUserGlobalUid");
    stringa_opz(w.out(), m.from_user_global_uid);
    w.chiave("createdAt");
    stringa(w.out(), m.created_at);
    w.chiave("schemaVersion");
    w.out() += std::to_string(m.schema_version);
    w.chiudi('}');
    w.chiave("righe");
    w.apri('[');
    for (const RigaPackage& r : p.righe) {
        w.elemento();
        w.apri('{');
        w.chiave("localSeq");
        w.out() += std::to_string(r.local_seq);
        w.chiave("entity");
        stringa(w.out(), r.entity);
        w.chiave("entityId");
        w.out() += std::to_string(r.entity_id);
        w.chiave("entityGlobalUid");
        stringa_opz(w.out(), r.entity_global_uid);
        w.chiave("action");
        stringa(w.out(), r.action);
        w.chiave("beforeJson");
        // The images go in as strings, not as nested objects, so their exact text is signed
        // without being parsed or reformatted.
        stringa_opz(w.out(), r.before_json);
        w.chiave("afterJson");
        stringa_opz(w.out(), r.after_json);
        w.chiudi('}');
    }
    w.chiudi(']');
    w.chiudi('}');
    w.svuota();
}

std::string come_testo(const unsigned char* dati, size_t n) { return std::string(reinterpret_cast<const char*>(dati), n); }

int cifra(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void serializza_package(const Package& package, const ScaricoTesto& scarico) {
    Scrittore w(false, scarico);
    scrivi_package(w, package);
}

std::string serializza_package(const Package& package) {
    std::string testo;
    serializza_package(package, [&](std::string_view pezzo) { testo += pezzo; });
    return testo;
}

// The hash and signature written here cover the compact text of the inner package, not these
// indented bytes, so the file's layout can differ without breaking them.
void scrivi_file_package(const PackageFirmato& firmato, const ScaricoTesto& scarico) {
    Scrittore w(true, scarico);
    w.apri('{');
    w.chiave("package");
    scrivi_package(w, firmato.package);
    w.chiave("contentHash");
    stringa(w.out(), firmato.content_hash);
    w.chiave("signature");
    stringa(w.out(), firmato.signature);
    w.chiudi('}');
    w.svuota();
}

std::string testo_file_package(const PackageFirmato& firmato) {
    std::string testo;
    scrivi_file_package(firmato, [&](std::string_view pezzo) { testo += pezzo; });
    return testo;
}

std::string codifica_esadecimale(std::string_view byte) {
    static constexpr char kCifre[] = "0123456789abcdef";
    std::string out;
    out.reserve(byte.size() * 2);
    for (unsigned char c : byte) {
        out += kCifre[c >> 4];
        out += kCifre[c & 0xf];
    }
    return out;
}

std::string decodifica_esadecimale(std::string_view testo) {
    if (testo.size() % 2 != 0) throw ErroreComando("firma malformata: lunghezza esadecimale dispari");
    std::string out;
    out.reserve(testo.size() / 2);
    for (size_t i = 0; i < testo.size(); i += 2) {
        const int alta = cifra(static_cast<unsigned char>(testo[i]));
        const int bassa = cifra(static_cast<unsigned char>(testo[i + 1]));
        if (alta < 0 || bassa < 0) throw ErroreComando("firma malformata: non esadecimale");
        // Example: "a3" gives 10 and 3, and 10 << 4 | 3 is 163, the byte 0xa3.
        out += static_cast<char>(alta << 4 | bassa);
    }
    return out;
}

std::string sha256(std::string_view dati) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int n = 0;
    if (EVP_Digest(dati.data(), dati.size(), md.data(), &n, EVP_sha256(), nullptr) != 1)
        throw ErroreInterno("SHA-256 non disponibile");
    return come_testo(md.data(), n);
}

namespace {

// SHA-256 and HMAC-SHA256 of one canonical text, fed a piece at a time.
class Impronte {
public:
    explicit Impronte(std::string_view chiave)
        : md_(EVP_MD_CTX_new(), EVP_MD_CTX_free), mac_(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free) {
        if (!md_ || EVP_DigestInit_ex(md_.get(), EVP_sha256(), nullptr) != 1 || !mac_)
            throw ErroreInterno("SHA-256 non disponibile");
        ctx_.reset(EVP_MAC_CTX_new(mac_.get()));
        char digest[] = "SHA256";
        const OSSL_PARAM parametri[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                        OSSL_PARAM_construct_end()};
        if (!ctx_ || EVP_MAC_init(ctx_.get(), reinterpret_cast<const unsigned char*>(chiave.data()), chiave.size(),
                                  parametri) != 1)
            throw ErroreInterno("HMAC-SHA256 non disponibile");
    }
    void aggiungi(std::string_view pezzo) {
        const auto* dati = reinterpret_cast<const unsigned char*>(pezzo.data());
        if (EVP_DigestUpdate(md_.get(), dati, pezzo.size()) != 1 || EVP_MAC_update(ctx_.get(), dati, pezzo.size()) != 1)
            throw ErroreInterno("SHA-256 non disponibile");
    }
    /// The hash and the signature, as raw bytes.
    std::pair<std::string, std::string> concludi() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
        unsigned int n = 0;
        std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
        size_t m = 0;
        // Finishing ends both computations: call this once, and add no piece after it.
        if (EVP_DigestFinal_ex(md_.get(), md.data(), &n) != 1 || EVP_MAC_final(ctx_.get(), mac.data(), &m, mac.size()) != 1)
            throw ErroreInterno("HMAC-SHA256 non disponibile");
        return {come_testo(md.data(), n), come_testo(mac.data(), m)};
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md_;
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac_;
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> ctx_{nullptr, EVP_MAC_CTX_free};
};

// One pass over the canonical text feeds both digests; the first result is the hash, the second
// the HMAC, both as raw bytes.
std::pair<std::string, std::string> impronte_di(const Package& package, std::string_view secret) {
    Impronte impronte(secret);
    serializza_package(package, [&](std::string_view pezzo) { impronte.aggiungi(pezzo); });
    return impronte.concludi();
}

}  // namespace

// The signing code itself, so that the reference vectors check it.
std::string hmac_sha256(std::string_view chiave, std::string_view dati) {
    Impronte impronte(chiave);
    impronte.aggiungi(dati);
    return impronte.concludi().second;
}

PackageFirmato firma_package(Package package, std::string_view secret) {
    // Computed before the package is moved into the result, which would leave nothing to hash.
    auto [hash, firma] = impronte_di(package, secret);
    return {std::move(package), codifica_esadecimale(hash), codifica_esadecimale(firma)};
}

void verifica_package(const PackageFirmato& firmato, std::string_view secret) {
    const auto [hash, atteso] = impronte_di(firmato.package, secret);
    // The hash needs no secret, so checking it first tells a damaged file from a wrong secret. It
    // is compared as text: content_hash must be lower-case hexadecimal, while the signature may
    // use either case.
    if (codifica_esadecimale(hash) != firmato.content_hash)
        throw ErroreComando("content_hash non corrisponde: il file è corrotto o è stato modificato");
    const std::string firma = decodifica_esadecimale(firmato.signature);
    // The length is checked first because CRYPTO_memcmp reads atteso.size() bytes from both sides,
    // and would run past the end of a shorter signature.
    if (firma.size() != atteso.size() || CRYPTO_memcmp(firma.data(), atteso.data(), atteso.size()) != 0)
        throw ErroreComando("firma non valida: secret di progetto errato o file manomesso");
}

void verifica_versione_formato(const Package& package) {
    // Older versions are refused as well as newer ones. verifica_package does not look at the
    // version, so passing it says nothing about this check.
    if (package.meta.schema_version != VERSIONE_FORMATO)
        throw ErroreComando("package nel formato versione " + std::to_string(package.meta.schema_version) +
                            ", questa build applica solo la versione " + std::to_string(VERSIONE_FORMATO) +
                            ": aggiorna l'app prima di sincronizzare");
}

}  // namespace orvanta
