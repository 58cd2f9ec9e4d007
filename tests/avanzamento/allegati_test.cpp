// Files attached to progress proposals: the content type by name, the bytes
// stored and saved back as they are, the paths and files refused before
// anything is read, and saving that never destroys the file it replaces.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "db/avanzamento/allegati.hpp"
#include "tests/supporto/avanzamento_prova.hpp"
#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/orologio_fisso.hpp"
#include "tests/supporto/piano_sql.hpp"

namespace orvanta::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given, and an existing file is truncated. The stream is a
// temporary, so it is flushed and closed before the function returns and the file can be read at
// once.
void scrivi(const std::string& percorso, const std::string& contenuto) {
    std::ofstream(percorso, std::ios::binary) << contenuto;
}

// A project with one task and one proposal on it, plus a temporary folder for the files. Members
// are initialised in the order declared, and that order matters: sql opens the path given by p,
// the task is inserted through sql, and the proposal refers to the task's uid "1".
struct Progetto {
    ProgettoProva p;
    PianoSql sql{p.percorso()};
    OrologioFisso orologio{"2025-03-04T10:00:00Z"};
    CartellaTemporanea file;
    int64_t task = sql.task({.uid = "1"});
    int64_t voce = proponi(p, "1", 40);

    Json chiama(const std::string& comando, Json argomenti) { return esito_ok(comando, p.argomenti(std::move(argomenti))); }
    std::string errore(const std::string& comando, Json argomenti) {
        return esito_errore(comando, p.argomenti(std::move(argomenti)));
    }
    int64_t allega(const std::string& percorso) {
        return chiama("allegato_aggiungi", {{"voceId", voce}, {"percorsoFile", percorso}}).get<int64_t>();
    }
    // Counts the rows of the whole table, whatever proposal they belong to, so a row stored under
    // the wrong proposal would show up too.
    int64_t allegati() { return sql.conn().intero("SELECT COUNT(*) FROM progress_entry_attachment"); }
    // Directory iteration has no defined order, hence the sort. Every entry is listed, so a
    // temporary file left behind by a save appears whatever its name.
    std::vector<std::string> voci_cartella() {
        std::vector<std::string> nomi;
        for (const auto& v : fs::directory_iterator(file.radice())) nomi.push_back(v.path().filename().string());
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }
};

// Only the text after the last dot counts, in any letter case: "archive.tar.gz" is looked up as
// "gz" and "a.jpg.bak" as "bak", and neither has a type. A name without a dot is looked up whole,
// so "PDF" matches while "notes" does not.
TEST(Allegati, TipoMimeDalNome) {
    const struct {
        const char* nome;
        std::optional<std::string_view> tipo;
    } casi[] = {
        {"Photo.JPEG", "image/jpeg"},   {"IMG_0001.JPG", "image/jpeg"}, {"archive.tar.gz", std::nullopt},
        {"report.", std::nullopt},      {".txt", "text/plain"},        {"PDF", "application/pdf"},
        {"notes", std::nullopt},        {"verbale.pdf", "application/pdf"}, {"a.png", "image/png"},
        {"a.gif", "image/gif"},         {"dati.CSV", "text/csv"},      {"a.doc", "application/msword"},
        {"a.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"a.xls", "application/vnd.ms-excel"},
        {"a.XlSx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"foto.zip", "application/zip"}, {"a.jpg.bak", std::nullopt},
    };
    for (const auto& c : casi) EXPECT_EQ(tipo_mime_da_estensione(c.nome), c.tipo) << c.nome;
}

TEST(Allegati, ByteENomiConservatiAndataERitorno) {
    Progetto pr;
    // The explicit length keeps the embedded NULs; without it the string would end after "a". The
    // text has 11 bytes, so 12 also takes in the literal's closing NUL as the last byte.
    const std::string con_nul("a\0b\0\xff\x01 fine", 12);
    // NFD: "e" followed by the combining acute accent, kept as sent.
    const struct {
        std::string nome;
        std::string contenuto;
        Json mime;
    } casi[] = {
        {"IMG 0001.JPG", con_nul, "image/jpeg"},
        {"vuoto.txt", "", "text/plain"},
        {"l'attivit\xc3\xa0 caf\x65\xcc\x81 \xf0\x9f\x93\xb7.pdf", "%PDF-1.4", "application/pdf"},
        {"LEGGIMI", "x", nullptr},
    };
    // Filled in table order, so ids[i], casi[i] and elenco[i] below all speak of the same file.
    std::vector<int64_t> ids;
    for (const auto& c : casi) {
        scrivi(pr.file.percorso(c.nome), c.contenuto);
        ids.push_back(pr.allega(pr.file.percorso(c.nome)));
    }
    // Through a link, and a path ending in separators and dots: the name is the file's.
    fs::create_symlink(pr.file.percorso("LEGGIMI"), pr.file.percorso("collegamento"));
    fs::create_directory(pr.file.percorso("cartella"));
    scrivi(pr.file.percorso("cartella/dentro.csv"), "a;b\n");
    // The link's own name is kept, "collegamento" and not its target's "LEGGIMI".
    const int64_t da_link = pr.allega(pr.file.percorso("collegamento"));
    pr.allega(pr.file.percorso("cartella//./dentro.csv"));

    const Json elenco = pr.chiama("allegati_elenco", {{"voceId", pr.voce}});
    // Four files from the table, one through the link and one from the subfolder. It must be an
    // ASSERT because the lines below index into the list.
    ASSERT_EQ(elenco.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(elenco[i], (Json{{"id", ids[i]}, {"nomeFile", casi[i].nome}, {"mime", casi[i].mime},
                                   {"dimensione", casi[i].contenuto.size()}, {"caricatoIl", "2025-03-04T10:00:00Z"}}));
        // A new name for each file, so no save has to replace anything.
        const auto uscita = pr.file.percorso("uscita" + std::to_string(i));
        EXPECT_EQ(pr.chiama("allegato_salva", {{"allegatoId", ids[i]}, {"percorsoDestinazione", uscita}}), nullptr);
        EXPECT_EQ(leggi_tutto(uscita), casi[i].contenuto) << casi[i].nome;
    }
    EXPECT_EQ(elenco[4]["nomeFile"], "collegamento");
    EXPECT_EQ(elenco[4]["id"], da_link);
    EXPECT_EQ(elenco[5]["nomeFile"], "dentro.csv");
    // An empty file is an empty value, never NULL.
    EXPECT_EQ(pr.sql.conn().intero("SELECT typeof(content) = 'blob' FROM progress_entry_attachment WHERE id = ?1",
                                   ids[1]),
              1);
    // A proposal that does not exist gives an empty list, not an error.
    EXPECT_EQ(pr.chiama("allegati_elenco", {{"voceId", 999}}), Json::array());
}

// A file's name may hold newlines and escape codes: shown in the list and
// offered for saving, each is written as "_"; a row stored before reads the
// same way.
TEST(Allegati, NomiSenzaCaratteriDiControllo) {
    Progetto pr;
    // Newline, escape and delete are one byte each and become one "_" each. The printable rest of
    // the colour code stays, which gives "verbale__[31mrosso_.pdf".
    const std::string nome = "verbale\n\x1b[31mrosso\x7f.pdf";
    scrivi(pr.file.percorso(nome), "pdf");
    pr.allega(pr.file.percorso(nome));
    // Written directly in SQL so that a raw tab is really stored in the name. The cleaning must
    // therefore also happen when the list is read, not just when a file is attached.
    pr.sql.conn().esegui("INSERT INTO progress_entry_attachment (progress_entry_id, file_name, size_bytes, content, "
                         "uploaded_at) VALUES (" + std::to_string(pr.voce) +
                         ", 'vecchio' || char(9) || 'nome.txt', 0, x'', '2025-01-01T00:00:00Z')");
    std::vector<std::string> nomi;
    for (const auto& a : pr.chiama("allegati_elenco", {{"voceId", pr.voce}})) nomi.push_back(a["nomeFile"]);
    EXPECT_EQ(nomi, (std::vector<std::string>{"verbale__[31mrosso_.pdf", "vecchio_nome.txt"}));
    // The control characters in the name do not disturb the type, which still comes from ".pdf".
    // The lowest id is the file attached through the command.
    EXPECT_EQ(pr.sql.conn().testo_opz("SELECT mime_type FROM progress_entry_attachment ORDER BY id LIMIT 1"),
              "application/pdf");
}

// Each refusal must give its exact message, and the count at the end shows that none of them left
// a row.
TEST(Allegati, PercorsiEFileRifiutatiSenzaSalvareNulla) {
    Progetto pr;
    const auto manca = pr.file.percorso("manca");
    fs::create_directory(pr.file.percorso("cartella"));
    ::mkfifo(pr.file.percorso("fifo").c_str(), 0600);
    // A good file, used where something else must cause the refusal: the trailing slash in one
    // case, the unknown proposal in another.
    scrivi(pr.file.percorso("buono.txt"), "x");
    // A name that is not UTF-8 never reaches the command as JSON text.
    const std::string non_utf8 = pr.file.percorso("nome\xff.txt");
    scrivi(non_utf8, "x");
    // EXPECT_THROW checks only the type of the exception, so the inner catch checks the message
    // and rethrows. The function is called directly, without passing through the JSON arguments.
    EXPECT_THROW(
        {
            try {
                allegato_aggiungi(pr.sql.conn(), pr.voce, non_utf8);
            } catch (const ErroreComando& e) {
                EXPECT_STREQ(e.what(), "percorso file non valido");
                throw;
            }
        },
        ErroreComando);
    // Paths with no usable file name are refused before the file system is asked: manca does not
    // exist, yet manca + "/.." gives "percorso file non valido" and not the error for a missing
    // file.
    const struct {
        std::string percorso;
        std::string errore;
        // With 999 the file itself is fine, and it is the foreign key on insertion that refuses
        // the row.
        int64_t voce = 0;  // the proposal's own when 0
    } casi[] = {
        {manca + "/..", "percorso file non valido"},
        {"/", "percorso file non valido"},
        {".", "percorso file non valido"},
        {"./", "percorso file non valido"},
        {"", "percorso file non valido"},
        {manca, "file o cartella inesistente (os error 2)"},
        {pr.file.percorso("cartella"), "è una cartella (os error 21)"},
        {pr.file.percorso("buono.txt/"), "un elemento del percorso non è una cartella (os error 20)"},
        // A FIFO would block the only thread, a device would never end.
        {pr.file.percorso("fifo"), "il percorso " + pr.file.percorso("fifo") + " non è un file regolare"},
        {"/dev/zero", "il percorso /dev/zero non è un file regolare"},
        {pr.file.percorso("buono.txt"), "FOREIGN KEY constraint failed", 999},
    };
    for (const auto& c : casi)
        EXPECT_EQ(pr.errore("allegato_aggiungi",
                            {{"voceId", c.voce == 0 ? pr.voce : c.voce}, {"percorsoFile", c.percorso}}),
                  c.errore)
            << c.percorso;
    EXPECT_EQ(pr.allegati(), 0);
}

// An existing file is replaced only after it was chosen in the dialog, and the open project is
// never a valid destination, however its path is written.
TEST(Allegati, SalvataggioSostituisceSoloAFileIntero) {
    Progetto pr;
    scrivi(pr.file.percorso("corto.txt"), "nuovo");
    const int64_t id = pr.allega(pr.file.percorso("corto.txt"));
    const auto lungo = pr.file.percorso("lungo.txt");
    // Much longer than the 5 bytes of "nuovo": a save that wrote over the start without replacing
    // the whole would leave a tail of "v".
    scrivi(lungo, std::string(10000, 'v'));
    EXPECT_EQ(pr.errore("allegato_salva", {{"allegatoId", id}, {"percorsoDestinazione", lungo}}),
              "il file " + lungo + " esiste già");
    EXPECT_EQ(leggi_tutto(lungo), std::string(10000, 'v'));
    // The same call that was refused above succeeds once the path is recorded as the user's
    // choice.
    test::scelto_nel_dialogo(lungo);
    pr.chiama("allegato_salva", {{"allegatoId", id}, {"percorsoDestinazione", lungo}});
    EXPECT_EQ(leggi_tutto(lungo), "nuovo");

    const auto progetto_prima = leggi_tutto(pr.p.percorso());
    fs::create_symlink(pr.p.percorso(), pr.file.percorso("progetto-link"));
    const auto cartella_progetto = fs::path(pr.p.percorso()).parent_path();
    // Goes up from the project's folder and back into it, so the text differs from the project's
    // path while the file is the same. Like the link, it would pass a plain comparison of strings.
    const std::string con_punti =
        (cartella_progetto / ".." / cartella_progetto.filename() / fs::path(pr.p.percorso()).filename()).string();
    const struct {
        std::string destinazione;
        std::string errore;
        int64_t allegato = 0;  // the one attached when 0
    } casi[] = {
        {pr.file.percorso("progetto-link"), "il file " + pr.file.percorso("progetto-link") + " è il progetto aperto"},
        {con_punti, "il file " + con_punti + " è il progetto aperto"},
        {pr.file.percorso("manca/uscita.txt"), "file o cartella inesistente (os error 2)"},
        {"", "file o cartella inesistente (os error 2)"},
        {pr.file.percorso("nuovo.txt"), "Query returned no rows", 999},
    };
    for (const auto& c : casi)
        EXPECT_EQ(pr.errore("allegato_salva",
                            {{"allegatoId", c.allegato == 0 ? id : c.allegato}, {"percorsoDestinazione", c.destinazione}}),
                  c.errore)
            << c.destinazione;
    // Compares the bytes of the whole project file, since a save through the link or the dotted
    // path would have overwritten the database itself.
    EXPECT_EQ(leggi_tutto(pr.p.percorso()), progetto_prima);
    // No "nuovo.txt" here: an attachment that is not found must not leave an empty destination
    // behind, nor any temporary file.
    EXPECT_EQ(pr.voci_cartella(), (std::vector<std::string>{"corto.txt", "lungo.txt", "progetto-link"}));
}

// The disk filling up half-way through a save: the file it would replace
// stays byte for byte and no temporary file is left.
TEST(Allegati, SalvataggioFallitoLasciaIlFilePrecedente) {
    Progetto pr;
    // Four times the 64 KiB limit set below, so the write is bound to fail after part of the
    // content is already out.
    const std::string grande(256 * 1024, 'n');
    scrivi(pr.file.percorso("grande.bin"), grande);
    const int64_t id = pr.allega(pr.file.percorso("grande.bin"));
    const auto destinazione = pr.file.percorso("vecchio.bin");
    scrivi(destinazione, "contenuto di prima");
    // With the source gone, the destination is the only entry the folder should hold at the end.
    fs::remove(pr.file.percorso("grande.bin"));
    // Done before the fork, so the child starts with the replacement already allowed and fails
    // only on the size.
    test::scelto_nel_dialogo(destinazione);

    // The size limit holds for a whole process, and an unprivileged one cannot raise its hard
    // limit again. A child takes it on so that the other tests are not affected.
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        // By default this signal kills the process when it passes the limit. Ignored, it lets the
        // write fail with error 27, which the command can report and clean up after.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit stretto{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &stretto);
        // The child has no way to report a failed expectation to the parent's test run, so it
        // reduces the result to an exit code. Leaving with _exit skips the destructors of objects
        // copied by the fork, whose files the parent still needs.
        const auto esito = chiama_comando(
            "allegato_salva", pr.p.argomenti({{"allegatoId", id}, {"percorsoDestinazione", destinazione}}).dump());
        ::_exit(!esito.riuscito && esito.errore == "file troppo grande (os error 27)" ? 0 : 1);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    // False if a signal killed the child; the exit code on the next line has a meaning only after
    // a normal exit.
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);
    EXPECT_EQ(leggi_tutto(destinazione), "contenuto di prima");
    EXPECT_EQ(pr.voci_cartella(), std::vector<std::string>{"vecchio.bin"});
}

// A file one byte longer than the database takes is refused before it is
// read: the child could not even hold it in memory.
TEST(Allegati, FileOltreIlLimiteRifiutatoSenzaLeggerlo) {
    Progetto pr;
    // A new limit of -1 changes nothing and just returns the current one.
    const auto limite = sqlite3_limit(pr.sql.conn().grezza(), SQLITE_LIMIT_LENGTH, -1);
    const auto sparso = pr.file.percorso("sparso.bin");
    scrivi(sparso, "");
    // Extends the empty file without writing data, so on a file system with sparse files it takes
    // almost no disk space.
    fs::resize_file(sparso, static_cast<std::uintmax_t>(limite) + 1);

    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        long pagine = 0;
        // The first field of statm is the total size of the process in pages, multiplied below by
        // the page size to get bytes.
        std::ifstream("/proc/self/statm") >> pagine;
        const auto usato = static_cast<rlim_t>(pagine) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        // RLIMIT_AS covers the whole address space, including what the process already maps. The
        // current use is therefore added, which leaves 256 MiB for the command to work in.
        rlimit stretto{usato + 256 * 1024 * 1024, usato + 256 * 1024 * 1024};
        ::setrlimit(RLIMIT_AS, &stretto);
        // The exact message matters: running out of memory while reading would also fail, but with
        // another error, and the child would exit with 1.
        const auto esito = chiama_comando(
            "allegato_aggiungi", pr.p.argomenti({{"voceId", pr.voce}, {"percorsoFile", sparso}}).dump());
        ::_exit(!esito.riuscito && esito.errore == "string or blob too big" ? 0 : 1);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);
    EXPECT_EQ(pr.allegati(), 0);
}

// Attachments go away singly by command, or together with the task their proposal belongs to.
TEST(Allegati, RimozioneECascataDallaVoce) {
    Progetto pr;
    scrivi(pr.file.percorso("a.txt"), "a");
    const int64_t primo = pr.allega(pr.file.percorso("a.txt"));
    // The same file twice makes two separate rows, so removing the first must leave the second in
    // place.
    pr.allega(pr.file.percorso("a.txt"));
    EXPECT_EQ(pr.chiama("allegato_rimuovi", {{"allegatoId", primo}}), nullptr);
    // Removing it again is an error and not a silent success.
    EXPECT_EQ(pr.errore("allegato_rimuovi", {{"allegatoId", primo}}), "allegato non trovato");
    EXPECT_EQ(pr.allegati(), 1);
    // Attaching does not depend on the proposal's state.
    pr.chiama("respingi_voce", {{"voceId", pr.voce}, {"nota", "foto sfocata"}});
    pr.allega(pr.file.percorso("a.txt"));
    EXPECT_EQ(pr.allegati(), 2);
    // Attachments refer to the proposal and not to the task, so the deletion has to cascade
    // through two levels to bring the count from 2 to 0.
    pr.sql.conn().modifica("DELETE FROM task WHERE id = ?1", pr.task);
    EXPECT_EQ(pr.allegati(), 0);
}

}  // namespace
}  // namespace orvanta::test
