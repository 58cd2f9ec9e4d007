// Whole files carried between the page and the file system.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "db/core/base64.hpp"
#include "db/core/errore.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"

namespace orvanta {
namespace {

using test::CartellaTemporanea;
using test::esito_errore;
using test::esito_ok;
using test::leggi_tutto;

// Both file commands follow one rule: a new file is created; an existing
// one is replaced only when the save dialog answered its path, once.
TEST(FileComandi, SostituisconoSoloCioCheIlDialogoHaConfermato) {
    // Both cases start from empty content, so a file left alone has size 0 and any replacement
    // shows up as bytes. The 12 base64 characters of the second case decode to the 9 bytes in
    // scritto.
    const struct {
        const char* comando;
        const char* chiave;
        const char* primo;
        const char* secondo;  // as sent
        const char* scritto;  // the second content as written
    } casi[] = {
        {"salva_testo", "contenuto", "", "altro", "altro"},
        {"salva_binario", "base64", "", "JVBERi0xLjQK", "%PDF-1.4\n"},
    };
    for (const auto& c : casi) {
        CartellaTemporanea dir;
        const auto p = dir.percorso("esportato");
        // The path does not exist yet, so this save needs no confirmation. Empty content still has
        // to create the file, which the size check below relies on.
        EXPECT_EQ(esito_ok(c.comando, {{"percorso", p}, {c.chiave, c.primo}}), nullptr);
        EXPECT_EQ(std::filesystem::file_size(p), 0u) << c.comando;
        EXPECT_EQ(esito_errore(c.comando, {{"percorso", p}, {c.chiave, c.secondo}}), "il file " + p + " esiste già");
        // A refused save must not even truncate or partly write the target, so the content is read
        // back as well as the error.
        EXPECT_EQ(leggi_tutto(p), "") << c.comando;
        // A confirmation for another path lets nothing replace this one.
        test::scelto_nel_dialogo(dir.percorso("altro"));
        EXPECT_EQ(esito_errore(c.comando, {{"percorso", p}, {c.chiave, c.secondo}}), "il file " + p + " esiste già");
        // The confirmation has to name the same path as the save and come before it.
        test::scelto_nel_dialogo(p);
        EXPECT_EQ(esito_ok(c.comando, {{"percorso", p}, {c.chiave, c.secondo}}), nullptr);
        EXPECT_EQ(leggi_tutto(p), c.scritto) << c.comando;
        // Nothing but the target is left in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.radice()), {}), 1) << c.comando;
        // The confirmation served that one write.
        EXPECT_EQ(esito_errore(c.comando, {{"percorso", p}, {c.chiave, c.primo}}), "il file " + p + " esiste già");
    }
}

TEST(SalvaTesto, ScriveIlTestoComeArriva) {
    CartellaTemporanea dir;

    const auto csv = dir.percorso("elenco.csv");
    // The text opens with the three bytes of a UTF-8 byte order mark, and they must reach the disk
    // along with the plain \n line ends. The escape \xBF stops at U because U is not a hex digit;
    // a heading starting with A to F would be swallowed by it.
    esito_ok("salva_testo", {{"percorso", csv}, {"contenuto", "\xEF\xBB\xBFUID;Nome\n1;Però\n"}});
    EXPECT_EQ(leggi_tutto(csv), "\xEF\xBB\xBFUID;Nome\n1;Però\n");
}

TEST(FileComandi, PercorsoConNulRifiutato) {
    CartellaTemporanea dir;
    // The NUL is appended as a one-character string because a literal would end there. A C file
    // call would see only the part up to a.txt, which is why the last check looks for that shorter
    // name.
    const std::string p = dir.percorso("a.txt") + std::string(1, '\0') + "b";
    EXPECT_EQ(esito_errore("salva_testo", {{"percorso", p}, {"contenuto", "x"}}), "il percorso contiene un carattere NUL");
    // Empty base64 is valid input, so this error can only come from the path.
    EXPECT_EQ(esito_errore("salva_binario", {{"percorso", p}, {"base64", ""}}), "il percorso contiene un carattere NUL");
    EXPECT_EQ(esito_errore("leggi_testo", {{"percorso", p}}), "il percorso contiene un carattere NUL");
    EXPECT_FALSE(std::filesystem::exists(dir.percorso("a.txt")));
}

TEST(SalvaTesto, CartellaMancanteDaIlTestoDelSistema) {
    CartellaTemporanea dir;
    // The folder manca is never created: saving does not make parent folders, and error 2 of the
    // system comes back as text.
    EXPECT_EQ(esito_errore("salva_testo", {{"percorso", dir.percorso("manca/x.txt")}, {"contenuto", "a"}}),
              "file o cartella inesistente (os error 2)");
}

TEST(SalvaBinario, Base64NonValidoNonLasciaFile) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("x.bin");
    // Seven characters: one "=" is needed to complete the second group of four. The decoding error
    // must leave no file behind, not even an empty one.
    EXPECT_EQ(esito_errore("salva_binario", {{"percorso", p}, {"base64", "aGVsbG8"}}), "Invalid padding");
    EXPECT_FALSE(std::filesystem::exists(p));
}

// A write that fails half-way must leave the old file whole: here the file
// size limit makes the write fail after the first bytes.
TEST(SalvaBinario, ScritturaFallitaConservaIlFileEsistente) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("modello.json");
    esito_ok("salva_binario", {{"percorso", p}, {"base64", "e30="}});  // "{}"

    rlimit prima{};
    getrlimit(RLIMIT_FSIZE, &prima);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored, it
    // lets the write return error 27 instead.
    auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the old limits keeps the hard limit unchanged, so the soft one can be raised again
    // afterwards without privileges.
    rlimit stretto = prima;
    stretto.rlim_cur = 4;
    // Without this confirmation the call would stop at the "already exists" refusal and never
    // reach the write. The 16 characters sent below decode to 12 bytes, well over the limit of 4.
    test::scelto_nel_dialogo(p);
    setrlimit(RLIMIT_FSIZE, &stretto);
    const auto errore = esito_errore("salva_binario", {{"percorso", p}, {"base64", "AAAAAAAAAAAAAAAA"}});
    // The limit and the signal handler belong to the whole process, so both are restored before
    // any expectation can print or another test can run. That is why the error is kept in a
    // variable first.
    setrlimit(RLIMIT_FSIZE, &prima);
    std::signal(SIGXFSZ, segnale);

    EXPECT_EQ(errore, "file troppo grande (os error 27)");
    EXPECT_EQ(leggi_tutto(p), "{}");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.radice()), {}), 1);
}

TEST(Base64, MessaggiDelDecodificatore) {
    struct Caso {
        const char* testo;
        // Being a C string, this ends at its first NUL, so a case that decodes to a zero byte
        // cannot be expressed here.
        const char* atteso;  // decoded bytes, or the error text
        bool errore;
    };
    // The numbers in the messages are the character code and its offset: "!" is 33, "=" is 61. In
    // "TR==" the R stands for 17, binary 010001, but one output byte uses only its top two bits
    // and the other four must be zero; Q, 010000, passes.
    const Caso casi[] = {
        {"", "", false},
        {"TQ==", "M", false},
        {"TWE=", "Ma", false},
        {"TWFu", "Man", false},
        {"+/+/", "\xfb\xff\xbf", false},
        {"TW!u", "Invalid symbol 33, offset 2.", true},
        {"TQ=A", "Invalid symbol 61, offset 2.", true},
        {"TR==", "Invalid last symbol 82, offset 1.", true},
        {"TWFuT", "Invalid input length: 5", true},
        {"TQ", "Invalid padding", true},
        {"TWFu=", "Invalid padding", true},
    };
    for (const auto& c : casi) {
        if (c.errore) {
            try {
                decodifica_base64(c.testo);
                ADD_FAILURE() << c.testo << " decoded";
            } catch (const ErroreComando& e) {
                EXPECT_STREQ(e.what(), c.atteso) << c.testo;
            }
        } else {
            EXPECT_EQ(decodifica_base64(c.testo), c.atteso) << c.testo;
        }
    }
}

TEST(LeggiTesto, LimiteDi20MiB) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("grande.txt");
    // The comma expression creates the empty file through a temporary stream, then yields p as the
    // argument. The stream stays open until the statement ends, but nothing was written to it, so
    // closing it does not alter the new size.
    std::filesystem::resize_file((std::ofstream(p), p), 20971520);
    // 20 × 1024 × 1024 is 20971520, and the limit is inclusive: one byte more fails below. The
    // file is filled with zero bytes, which are valid UTF-8, so only the size is under test.
    EXPECT_EQ(esito_ok("leggi_testo", {{"percorso", p}}).get<std::string>().size(), 20971520u);
    std::filesystem::resize_file(p, 20971521);
    EXPECT_EQ(esito_errore("leggi_testo", {{"percorso", p}}), "file troppo grande (massimo 20 MB)");
}

TEST(LeggiTesto, ContenutoEErrori) {
    CartellaTemporanea dir;
    const auto p = dir.percorso("modello.json");
    std::ofstream(p) << "{\"titolo\":\"Verbale\"}";
    EXPECT_EQ(esito_ok("leggi_testo", {{"percorso", p}}), "{\"titolo\":\"Verbale\"}");
    // Reopening truncates the earlier JSON. C3 starts a two-byte sequence whose second byte never
    // comes, so the text is refused rather than repaired.
    std::ofstream(p) << "caf\xC3";
    EXPECT_EQ(esito_errore("leggi_testo", {{"percorso", p}}), "stream did not contain valid UTF-8");
    EXPECT_EQ(esito_errore("leggi_testo", {{"percorso", dir.percorso("manca.json")}}),
              "file o cartella inesistente (os error 2)");
    EXPECT_EQ(esito_errore("leggi_testo", {{"percorso", dir.radice().string()}}), "è una cartella (os error 21)");
}

}  // namespace
}  // namespace orvanta
