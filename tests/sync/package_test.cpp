// Signed change packages: canonical text, hash and signature, file form,
// reading rules and verification.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "db/core/errore.hpp"
#include "db/core/json.hpp"
#include "sync/package.hpp"
#include "tests/supporto/database_di_prova.hpp"
#include "tests/supporto/sostituisci.hpp"

namespace orvanta {
namespace {

using test::errore_di;
using test::sostituisci;

// Takes one small package through signing, writing to file text, reading back and verifying, and
// compares each stage with exact expected text. The usual path is esempio(), firma_package,
// testo_file_package, then leggi_package_firmato, verifica_package and verifica_versione_formato.
// The tests share only this secret and esempio(), which builds a fresh value on each call, so a
// test may alter its own package freely. Many expectations are literal digests or fragments of the
// file, so a change to either shared piece, or to the order of fields, reaches nearly every test
// here.
const std::string kSecret = "0190f5a2-7c1e-7d3b-9a4f-2b6c8d0e1f23";

// Both optional meta fields are left null, and both images hold quotes, so null writing and nested
// escaping are exercised by default. The table of edge cases searches the file for these very
// values, such as localSeq 5 and code 1, so they must change together.
Package esempio() {
    Package p;
    p.meta = {"u", "f", std::nullopt, std::nullopt, "2026-01-05T08:00:00Z", 1};
    p.righe.push_back({5, "wbs", 3, "g", "modifica", R"({"code":"1"})", R"({"code":"1.1"})"});
    return p;
}

// Values computed apart from this code (Python's hashlib and hmac).
TEST(Package, EsempioCanonicoByteperByte) {
    // Canonical text has no spaces, a fixed member order and null for an optional without a value.
    // The two images are strings, not nested objects, hence their escaped quotes. Adjacent raw
    // literals join with nothing between them.
    const std::string canonico =
        R"({"meta":{"packageUid":"u","projectFingerprint":"f","baseRevision":null,"fromUserGlobalUid":null,)"
        R"("createdAt":"2026-01-05T08:00:00Z","schemaVersion":1},"righe":[{"localSeq":5,"entity":"wbs",)"
        R"("entityId":3,"entityGlobalUid":"g","action":"modifica","beforeJson":"{\"code\":\"1\"}",)"
        R"("afterJson":"{\"code\":\"1.1\"}"}]})";
    EXPECT_EQ(serializza_package(esempio()), canonico);
    const PackageFirmato f = firma_package(esempio(), kSecret);
    EXPECT_EQ(f.content_hash, "0f59f640318590ac6839c62b2806132799b013aaed6644a5e394ef69b87d194a");
    EXPECT_EQ(f.signature, "f8bc7d6bcfc9c4098b00a8bcca54252014359b4dafe67dc205ebcc6a63e1f67e");
    // The offset found in the full text also fits the shorter one, because both start with the
    // same meta. What remains shows that a package without rows writes an empty list instead of
    // dropping the member.
    EXPECT_EQ(serializza_package(Package{esempio().meta, {}}).substr(canonico.find("\"righe\"")), R"("righe":[]})");

    // Only the uid differs and the rows are equal, so this pins that the hash covers meta as well
    // as the rows.
    Package altro = esempio();
    altro.meta.package_uid = "v";
    EXPECT_NE(firma_package(altro, kSecret).content_hash, f.content_hash);
}

TEST(Package, HashEFirmaSecondoRfc) {
    struct Caso {
        std::string chiave, dati, hmac;
    };
    // The keys are 20, 4 and 131 bytes long. The last exceeds SHA-256's 64-byte block, so HMAC
    // must hash the key first; the shorter ones are padded instead.
    const std::vector<Caso> rfc4231 = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Caso& c : rfc4231) EXPECT_EQ(codifica_esadecimale(hmac_sha256(c.chiave, c.dati)), c.hmac) << c.dati;
    EXPECT_EQ(codifica_esadecimale(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(codifica_esadecimale(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Package, FormaDelFile) {
    // A base revision is set here to see the optional as a bare number, the case that esempio()
    // leaves null.
    Package p = esempio();
    p.meta.base_revision = 7;
    const std::string file = testo_file_package(firma_package(p, kSecret));
    const std::string inizio = "{\n  \"package\": {\n    \"meta\": {\n      \"packageUid\": \"u\",\n";
    EXPECT_EQ(file.substr(0, inizio.size()), inizio);
    EXPECT_NE(file.find("      \"baseRevision\": 7,\n"), std::string::npos);
    EXPECT_NE(file.find("    \"righe\": [\n      {\n        \"localSeq\": 5,\n"), std::string::npos);
    EXPECT_NE(file.find("\"afterJson\": \"{\\\"code\\\":\\\"1.1\\\"}\"\n      }\n    ]\n  },\n"), std::string::npos);
    EXPECT_EQ(file.back(), '}');
    // The text ends with the closing quote of the last member, a newline and the brace: no newline
    // follows the brace.
    EXPECT_EQ(file.substr(file.size() - 3), "\"\n}");
    p.righe.clear();
    // An empty list stays on one line. The newline right after it, without a comma, also shows
    // that righe is the last member of package.
    EXPECT_NE(testo_file_package(firma_package(p, kSecret)).find("\"righe\": []\n"), std::string::npos);
}

// Characters that a writer could escape differently pass through exactly,
// and the host's number format plays no part.
TEST(Package, TestiAttraversanoIntatti) {
    const char* locale_prima = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because a later setlocale call may overwrite the storage the returned
    // pointer refers to.
    const std::string ripristina = locale_prima ? locale_prima : "C";
    std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
    Package p = esempio();
    // Tab, newline, quote, backslash and control character 1 must come out escaped; accented
    // letters, U+2028, the slash and 0x7f must stay as raw bytes. A different choice for any of
    // them would change the canonical text, and so the hash.
    const std::string speciale = "àèì\t\n\u2028/\x7f\x01\"\\ Ω";
    // This text is not JSON. It still reads and verifies below, since an image travels as a plain
    // string that neither step parses.
    p.righe[0].before_json = speciale;
    // Seven digits and a sign, so that a locale's thousands separator would show up in the number
    // if the writer used it.
    p.meta.base_revision = -1234567;
    const std::string canonico = serializza_package(p);
    EXPECT_NE(canonico.find("\"àèì\\t\\n\u2028/\x7f\\u0001\\\"\\\\ Ω\""), std::string::npos);
    EXPECT_NE(canonico.find("\"baseRevision\":-1234567,"), std::string::npos);
    const PackageFirmato letto = leggi_package_firmato(testo_file_package(firma_package(p, kSecret)));
    EXPECT_EQ(letto.package.righe[0].before_json, speciale);
    EXPECT_EQ(errore_di([&] { verifica_package(letto, kSecret); }), "(nessun errore)");
    // The locale belongs to the whole process, so later tests would inherit the Italian one
    // without this.
    std::setlocale(LC_ALL, ripristina.c_str());
}

TEST(Package, LetturaEVerificaCasiLimite) {
    // Signed properly with the right secret, so hash and signature both pass and only the version
    // rule can refuse it.
    Package v2 = esempio();
    v2.meta.schema_version = 2;
    const std::string file = testo_file_package(firma_package(esempio(), kSecret));
    // 64 hex digits, 32 bytes. Dropping two digits leaves 62, which decode to 31 bytes and merely
    // fail to match; dropping one leaves 63, which cannot be decoded. The cases with zz and é keep
    // 64 bytes, é being two in UTF-8, so the odd-length message cannot apply to them.
    const std::string firma = firma_package(esempio(), kSecret).signature;
    const std::string hash = firma_package(esempio(), kSecret).content_hash;
    // The hash the package has once its before image says 2. Put into the altered file, it
    // satisfies the hash check and leaves the signature as the only thing that fails.
    const std::string hash_modificato = [] {
        Package p = esempio();
        p.righe[0].before_json = R"({"code":"2"})";
        return firma_package(p, kSecret).content_hash;
    }();
    const std::string corrotto = "content_hash non corrisponde: il file è corrotto o è stato modificato";
    const std::string non_valida = "firma non valida: secret di progetto errato o file manomesso";
    struct Caso {
        const char* nome;
        std::function<std::string(const std::string&)> modifica;
        std::string errore;  // of reading, verifying or the version rule; empty when the file is good
    };
    // Two cases probe the edge of integers. 9223372036854775808 is 2^63, one above the largest
    // signed value, yet it fits an unsigned 64-bit integer and is reported as an integer.
    // 123456789012345678901 exceeds that range too, so the parser holds it as a double and the
    // message speaks of floating point.
    const std::vector<Caso> casi = {
        {"com'è", [](const std::string& f) { return f; }, ""},
        {"reindentato", [](const std::string& f) { return Json::parse(f).dump(7); }, ""},
        {"CRLF", [](const std::string& f) {
             // Line breaks inside values are written as escapes, so only whitespace between tokens
             // changes.
             std::string o;
             for (char c : f) o += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return o;
         }, ""},
        {"BOM", [](const std::string& f) { return "\xEF\xBB\xBF" + f; }, ""},
        {"membri riordinati e in più",
         [&](const std::string&) {
             // The old hash and signature still hold with members reordered, unknown ones added
             // and the null optionals left out, because the canonical text is rebuilt from the
             // fields read, not taken from the file.
             return R"({"altro":[1,{"x":2}],"signature":")" + firma + R"(","contentHash":")" + hash +
                    R"(","package":{"righe":[{"afterJson":"{\"code\":\"1.1\"}","beforeJson":"{\"code\":\"1\"}",)"
                    R"("action":"modifica","entityGlobalUid":"g","entityId":3,"entity":"wbs","localSeq":5,"z":0}],)"
                    R"("meta":{"schemaVersion":1,"createdAt":"2026-01-05T08:00:00Z","projectFingerprint":"f",)"
                    R"("packageUid":"u","nuovo":true}}})";
         },
         ""},
        {"facoltativi assenti",
         [](const std::string& f) {
             // An absent optional reads as null and is written as null in the canonical text, so
             // the hash still matches.
             return sostituisci(sostituisci(f, "\"baseRevision\": null,", ""), "\"fromUserGlobalUid\": null,", "");
         },
         ""},
        {"un carattere di beforeJson cambiato",
         [](const std::string& f) { return sostituisci(f, R"(\"code\":\"1\")", R"(\"code\":\"2\")"); }, corrotto},
        {"hash ricalcolato dopo la modifica",
         [&](const std::string& f) {
             // The search text includes the closing escaped quote, so it matches code 1 in the
             // before image but not 1.1 in the after image.
             return sostituisci(sostituisci(f, R"(\"code\":\"1\")", R"(\"code\":\"2\")"), hash, hash_modificato);
         },
         non_valida},
        {"firma maiuscola",
         [&](const std::string& f) {
             // The signature is decoded to bytes before comparison, so letter case does not
             // matter.
             std::string m = firma;
             for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return sostituisci(f, firma, m);
         },
         ""},
        {"contentHash maiuscolo",
         [&](const std::string& f) {
             // Unlike the signature, contentHash is compared as text, so the same digest in
             // capitals is refused.
             std::string m = hash;
             for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return sostituisci(f, hash, m);
         },
         corrotto},
        {"firma vuota", [&](const std::string& f) { return sostituisci(f, firma, ""); }, non_valida},
        {"firma di 31 byte", [&](const std::string& f) { return sostituisci(f, firma, firma.substr(2)); }, non_valida},
        {"firma di lunghezza dispari", [&](const std::string& f) { return sostituisci(f, firma, firma.substr(1)); },
         "firma malformata: lunghezza esadecimale dispari"},
        {"firma non esadecimale", [&](const std::string& f) { return sostituisci(f, firma, "zz" + firma.substr(2)); },
         "firma malformata: non esadecimale"},
        {"firma non ASCII", [&](const std::string& f) { return sostituisci(f, firma, "é" + firma.substr(2)); },
         "firma malformata: non esadecimale"},
        {"versione 2 firmata", [&](const std::string&) { return testo_file_package(firma_package(v2, kSecret)); },
         "package nel formato versione 2, questa build applica solo la versione 1: aggiorna l'app prima di "
         "sincronizzare"},
        {"secret di un altro progetto",
         [&](const std::string&) { return testo_file_package(firma_package(esempio(), "altro")); }, non_valida},
        {"membro doppio",
         [&](const std::string& f) { return sostituisci(f, "\"signature\"", "\"signature\": \"00\", \"signature\""); },
         "duplicate field `signature`"},
        {"testo dopo il valore", [](const std::string& f) { return f + " x"; },
         "[json.exception.parse_error.101] parse error at line 25, column 3: syntax error while parsing value - "
         "invalid literal; last read: '\"" + firma + "\"<U+000A>} x'; expected end of input"},
        {"campo richiesto mancante", [](const std::string& f) { return sostituisci(f, "\"createdAt\"", "\"creato\""); },
         "missing field `createdAt`"},
        {"intero oltre 64 bit",
         [](const std::string& f) { return sostituisci(f, "\"localSeq\": 5", "\"localSeq\": 9223372036854775808"); },
         "invalid value: integer `9223372036854775808`, expected i64"},
        {"intero oltre ogni intero",
         [](const std::string& f) { return sostituisci(f, "\"localSeq\": 5", "\"localSeq\": 123456789012345678901"); },
         "invalid type: floating point `1.2345678901234568e+20`, expected i64"},
        {"versione come testo",
         [](const std::string& f) { return sostituisci(f, "\"schemaVersion\": 1", "\"schemaVersion\": \"1\""); },
         "invalid type: string \"1\", expected i64"},
        {"righe non lista", [](const std::string& f) {
             // The original list moves under an unknown member x, which keeps the JSON well formed
             // and leaves the type of righe as the only error.
             return sostituisci(f, "\"righe\": [", "\"righe\": 5, \"x\": [");
         }, "invalid type: integer `5`, expected a sequence"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string modificato = c.modifica(file);
        const std::string errore = errore_di([&] {
            // The order decides which error is reported: the first step that throws hides the
            // later ones, and the version is looked at only on a package already verified.
            const PackageFirmato f = leggi_package_firmato(modificato);
            verifica_package(f, kSecret);
            verifica_versione_formato(f.package);
        });
        EXPECT_EQ(errore, c.errore.empty() ? "(nessun errore)" : c.errore);
    }
    EXPECT_EQ(errore_di([] { leggi_package_firmato("[]"); }), "invalid type: sequence, expected struct PackageFirmato");
    // Rows, hash and signature are missing here too, but the wrong type of meta is what gets
    // reported.
    EXPECT_EQ(errore_di([] { leggi_package_firmato(R"({"package":{"meta":3}})"); }),
              "invalid type: integer `3`, expected struct PackageMeta");
}

}  // namespace
}  // namespace orvanta
