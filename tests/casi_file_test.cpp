// What the commands do with paths that are not what they expect: missing
// files, links that lead nowhere, another program's database, a newer
// project, a FIFO or a device. Each is refused with its message and the
// folder is left exactly as it was, byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/migrations/migrazioni.hpp"
#include "tests/supporto/cartella_temporanea.hpp"
#include "tests/supporto/chiamata.hpp"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using test::CartellaTemporanea;
using test::esito_errore;
using test::esito_ok;
using test::leggi_tutto;

// Every entry of the folder, with what it is and holds: a link by its target,
// a regular file by its content and permissions.
std::map<std::string, std::string> contenuto_cartella(const CartellaTemporanea& dir) {
    // A sorted map makes two snapshots comparable with ==, since the directory iterator promises
    // no order.
    std::map<std::string, std::string> voci;
    for (const auto& voce : fs::recursive_directory_iterator(dir.radice())) {
        // symlink_status does not follow the entry, so a broken link or one to a device is
        // described as a link and its target is never opened.
        const auto stato = voce.symlink_status();
        std::string descrizione;
        if (fs::is_symlink(stato)) {
            descrizione = "-> " + fs::read_symlink(voce.path()).string();
        } else if (fs::is_regular_file(stato)) {
            // Content is read for regular files only: opening a FIFO without a writer would block.
            // The permissions are printed in decimal, so mode 0600 appears as 384.
            descrizione = std::to_string(static_cast<int>(stato.permissions())) + " " + leggi_tutto(voce.path());
        } else {
            descrizione = "tipo " + std::to_string(static_cast<int>(stato.type()));
        }
        // The key is computed on the text of the path. fs::relative would resolve links and file
        // an entry under its target's name.
        voci[voce.path().lexically_relative(dir.radice()).string()] = descrizione;
    }
    return voci;
}

// Makes a real project through the command itself and checks that it succeeded. The fixed name "P"
// is what the last test reads back through a link.
std::string progetto(const CartellaTemporanea& dir, const std::string& nome) {
    const std::string p = dir.percorso(nome);
    esito_ok("nuovo_progetto", {{"percorso", p}, {"nome", "P"}});
    return p;
}

// The connection is a temporary that ends with its statement, so it is gone before the caller
// takes its snapshot of the folder.
std::string database_estraneo(const CartellaTemporanea& dir, const char* sql) {
    const std::string p = dir.percorso("rubrica.db");
    Connessione(p, Creazione::Consentita).esegui(sql);
    return p;
}

// The target is stored as given and need not exist. A relative one is resolved from the link's own
// folder, not from the working directory. The link's name is fixed, so a folder can hold just one.
std::string collegamento(const CartellaTemporanea& dir, const std::string& bersaglio) {
    const std::string p = dir.percorso("collegamento.orvanta");
    fs::create_symlink(bersaglio, p);
    return p;
}

// EXPECT rather than ASSERT, because a fatal assertion can only be used in a function returning
// void.
std::string fifo(const CartellaTemporanea& dir) {
    const std::string p = dir.percorso("coda");
    EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
    return p;
}

// One refusal to check. The path is known only once a temporary folder exists, so the row keeps a
// function that sets the folder up and answers the path to pass.
struct CasoFile {
    const char* situazione;
    const char* comando;
    Json argomenti;  // besides `percorso`
    std::string (*prepara)(const CartellaTemporanea&);
    const char* atteso;  // "{}" stands for the path as given
};

// The table below copies these two while it is initialised, which within one file follows the
// order of definition, so they must stay above it.
const Json kTask = {{"input", {{"nome", "A"}}}};
const Json kWbs = {{"codice", "1"}, {"nome", "W"}};

std::string mancante(const CartellaTemporanea& d) { return d.percorso("manca.orvanta"); }
std::string senza_cartella(const CartellaTemporanea& d) { return d.percorso("manca/p.orvanta"); }
// Nothing exists at the target, yet the link's name is taken. Commands that open therefore report
// a missing file, while those that create report one that already exists.
std::string interrotto(const CartellaTemporanea& d) { return collegamento(d, "altrove.orvanta"); }
std::string estraneo(const CartellaTemporanea& d) {
    return database_estraneo(d, "CREATE TABLE contatti (nome TEXT); INSERT INTO contatti VALUES ('Anna');");
}
// Version numbers are any program's to use: one that is also a version of
// this schema does not make the file a project.
std::string estraneo_con_versione(const CartellaTemporanea& d) {
    return database_estraneo(d, "CREATE TABLE contatti (nome TEXT); PRAGMA user_version = 7;");
}
std::string recente(const CartellaTemporanea& d) {
    const std::string p = progetto(d, "recente.orvanta");
    // One above the current schema is the smallest version that counts as newer, and it stays
    // newer when the schema grows: with 39 it writes 40.
    Connessione(p, Creazione::Vietata).esegui("PRAGMA user_version = " + std::to_string(kVersioneSchema + 1));
    return p;
}
std::string coda(const CartellaTemporanea& d) { return fifo(d); }
// The FIFO is created before the link to it, and the expected message names the link, the path the
// command was given.
std::string coda_collegata(const CartellaTemporanea& d) { return collegamento(d, fifo(d)); }
// Reading this device never ends and writing to it succeeds while keeping nothing, so a command
// that skipped the check would hang or report a save that did not happen.
std::string dispositivo_collegato(const CartellaTemporanea& d) { return collegamento(d, "/dev/zero"); }

const CasoFile kCasi[] = {
    {"percorso mancante", "apri_progetto", Json::object(), mancante, "il file {} non esiste"},
    {"percorso mancante", "modifiche_non_salvate", Json::object(), mancante, "il file {} non esiste"},
    {"percorso mancante", "crea_task", kTask, mancante, "il file {} non esiste"},
    {"cartella mancante", "crea_wbs", kWbs, senza_cartella, "il file {} non esiste"},
    {"collegamento interrotto", "apri_progetto", Json::object(), interrotto, "il file {} non esiste"},
    {"collegamento interrotto", "crea_wbs", kWbs, interrotto, "il file {} non esiste"},
    {"collegamento interrotto", "nuovo_progetto", {{"nome", "N"}}, interrotto, "il file {} esiste già"},
    {"collegamento interrotto", "salva_testo", {{"contenuto", "x"}}, interrotto, "il file {} esiste già"},
    {"database di un altro programma", "apri_progetto", Json::object(), estraneo, "il file non contiene un progetto"},
    {"database di un altro programma", "crea_task", kTask, estraneo, "il file non contiene un progetto"},
    {"database di un altro programma con versione", "utenti_elenco", Json::object(), estraneo_con_versione,
     "il file non contiene un progetto"},
    {"progetto di una versione più recente", "apri_progetto", Json::object(), recente,
     "il file è stato creato da una versione più recente di Orvanta"},
    {"progetto di una versione più recente", "crea_task", kTask, recente,
     "il file è stato creato da una versione più recente di Orvanta"},
    {"FIFO", "leggi_testo", Json::object(), coda, "il percorso {} non è un file regolare"},
    {"collegamento a una FIFO", "leggi_testo", Json::object(), coda_collegata,
     "il percorso {} non è un file regolare"},
    {"FIFO", "salva_binario", {{"base64", "eA=="}}, coda, "il percorso {} non è un file regolare"},
    {"collegamento a un dispositivo", "salva_binario", {{"base64", "eA=="}}, dispositivo_collegato,
     "il percorso {} non è un file regolare"},
    {"collegamento a un dispositivo", "leggi_testo", Json::object(), dispositivo_collegato,
     "il percorso {} non è un file regolare"},
};

TEST(CasiFile, RifiutatiSenzaToccareNulla) {
    for (const CasoFile& c : kCasi) {
        // A fresh folder for each row: the helpers use fixed names, which would collide if rows
        // shared one.
        CartellaTemporanea dir;
        const std::string percorso = c.prepara(dir);
        // Taken after the preparation and before the command, so any difference found later is the
        // command's doing.
        const auto prima = contenuto_cartella(dir);
        Json argomenti = c.argomenti;
        argomenti["percorso"] = percorso;
        std::string atteso = c.atteso;
        // Messages without the placeholder stay as they are. With the path /tmp/d/coda, "il
        // percorso {} non è un file regolare" becomes "il percorso /tmp/d/coda non è un file
        // regolare".
        if (const auto segnaposto = atteso.find("{}"); segnaposto != std::string::npos)
            atteso.replace(segnaposto, 2, percorso);
        // Not even a replacement the user confirmed writes into what is no regular file.
        if (std::string_view(c.comando) == "salva_binario") test::scelto_nel_dialogo(percorso);
        EXPECT_EQ(esito_errore(c.comando, argomenti), atteso) << c.situazione << ", " << c.comando;
        // Comparing the whole folder also catches extra entries, such as a journal or a temporary
        // file left beside the path.
        EXPECT_EQ(contenuto_cartella(dir), prima) << c.situazione << ", " << c.comando;
    }
}

// A file written through a link replaces the file the link points to and
// keeps its permissions; the link stays a link.
TEST(CasiFile, SalvaBinarioTramiteCollegamentoScriveIlBersaglio) {
    CartellaTemporanea dir;
    fs::create_directory(dir.percorso("modelli"));
    const std::string bersaglio = dir.percorso("modelli/privato.json");
    std::ofstream(bersaglio) << "{}";
    fs::permissions(bersaglio, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("modelli/privato.json", dir.percorso("relativo.json"));
    // The chain has two steps: catena.json leads to relativo.json, which leads to
    // modelli/privato.json. The write must reach the last one.
    fs::create_symlink(dir.percorso("relativo.json"), dir.percorso("catena.json"));

    for (const char* nome : {"relativo.json", "catena.json"}) {
        test::scelto_nel_dialogo(dir.percorso(nome));
        esito_ok("salva_binario", {{"percorso", dir.percorso(nome)}, {"base64", "eyJhIjoxfQ=="}});  // {"a":1}
        // Renaming a new file over the given path would leave a regular file here in place of the
        // link.
        EXPECT_TRUE(fs::is_symlink(dir.percorso(nome))) << nome;
        EXPECT_EQ(leggi_tutto(bersaglio), "{\"a\":1}") << nome;
        EXPECT_EQ(fs::status(bersaglio).permissions(), fs::perms::owner_read | fs::perms::owner_write) << nome;
        // Restores the old content, so the second pass cannot succeed on what the first one wrote.
        // Truncating in place keeps the permissions.
        std::ofstream(bersaglio) << "{}";
    }
    // The four are the folder modelli, the file inside it and the two links.
    EXPECT_EQ(contenuto_cartella(dir).size(), 4u);  // no temporary file left behind
}

TEST(CasiFile, SalvaBinarioConservaIPermessiDelFileSostituito) {
    CartellaTemporanea dir;
    const std::string p = dir.percorso("doc.pdf");
    std::ofstream(p) << "vecchio";
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so permissions
    // that were not carried over would show.
    const auto permessi = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(p, permessi);
    test::scelto_nel_dialogo(p);
    esito_ok("salva_binario", {{"percorso", p}, {"base64", "bnVvdm8="}});
    // The new text is shorter than the old: overwriting without truncating would leave "nuovoio".
    EXPECT_EQ(leggi_tutto(p), "nuovo");
    EXPECT_EQ(fs::status(p).permissions(), permessi);
}

// A link to a project file is followed: the project opens through it.
TEST(CasiFile, UnCollegamentoAUnProgettoSiApre) {
    CartellaTemporanea dir;
    const std::string p = progetto(dir, "vero.orvanta");
    const std::string link = collegamento(dir, p);
    EXPECT_EQ(esito_ok("apri_progetto", {{"percorso", link}})["nome"], "P");
    EXPECT_EQ(esito_ok("modifiche_non_salvate", {{"percorso", link}}), 0);
}

}  // namespace
}  // namespace orvanta
