#include "db/avanzamento/allegati.hpp"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <utility>

#include "db/core/date.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/scrittore_json.hpp"
#include "db/core/testo.hpp"
#include "db/core/testo_utf8.hpp"

namespace orvanta {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTipiMime = {{
    {"pdf", "application/pdf"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"txt", "text/plain"},
    {"csv", "text/csv"},
    {"doc", "application/msword"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"xls", "application/vnd.ms-excel"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"zip", "application/zip"},
}};

// The last component of the path: repeated and trailing separators and "."
// components are skipped; nothing when that leaves no name, or "..". Its
// control characters (a file name may hold newlines and escape codes) are
// written as "_", as the name is shown and offered for saving.
std::optional<std::string> nome_file(std::string_view percorso) {
    std::string_view ultimo;
    std::size_t pos = 0;
    while (pos < percorso.size()) {
        std::size_t fine = percorso.find('/', pos);
        if (fine == std::string_view::npos) fine = percorso.size();
        const auto componente = percorso.substr(pos, fine - pos);
        if (!componente.empty() && componente != ".") ultimo = componente;
        pos = fine + 1;
    }
    if (ultimo.empty() || ultimo == ".." || !utf8_valido(ultimo)) return std::nullopt;
    return senza_caratteri_di_controllo(ultimo);
}

[[noreturn]] void percorso_non_valido() { throw ErroreComando("percorso file non valido"); }

// The two refusals the user sees in the database's own words: an unknown
// proposal and a file longer than one value may be.
[[noreturn]] void solleva_inserimento(Connessione& conn, int rc) {
    if (sqlite3_extended_errcode(conn.grezza()) == SQLITE_CONSTRAINT_FOREIGNKEY)
        throw ErroreComando("FOREIGN KEY constraint failed");
    if ((rc & 0xFF) == SQLITE_TOOBIG) throw ErroreComando(sqlite3_errstr(SQLITE_TOOBIG));
    conn.solleva(rc);
}

}  // namespace

std::optional<std::string_view> tipo_mime_da_estensione(std::string_view nome) {
    const auto punto = nome.rfind('.');
    std::string chiave(punto == std::string_view::npos ? nome : nome.substr(punto + 1));
    for (auto& c : chiave)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& [estensione, tipo] : kTipiMime)
        if (estensione == chiave) return tipo;
    return std::nullopt;
}

std::string allegati_elenco(Connessione& conn, int64_t voce_id) {
    auto st = conn.prepara(
        "SELECT id, file_name, mime_type, size_bytes, uploaded_at FROM progress_entry_attachment "
        "WHERE progress_entry_id = ?1 ORDER BY id");
    st.lega(1, voce_id);
    ScrittoreJson json;
    json.apri_lista();
    while (st.passo()) {
        json.apri_oggetto()
            .campo("id", st.intero(0))
            .campo("nomeFile", senza_caratteri_di_controllo(st.vista_testo(1)))
            .campo("mime", st.vista_testo_opz(2))
            .campo("dimensione", st.intero(3))
            .campo("caricatoIl", st.vista_testo(4))
            .chiudi_oggetto();
    }
    json.chiudi_lista();
    return json.prendi();
}

int64_t allegato_aggiungi(Connessione& conn, int64_t voce_id, const std::string& percorso_file) {
    const auto nome = nome_file(percorso_file);
    if (!nome) percorso_non_valido();
    // A value longer than the database takes is refused before the file is
    // read, as the insert would refuse it after loading it whole.
    const int limite = sqlite3_limit(conn.grezza(), SQLITE_LIMIT_LENGTH, -1);
    const std::string contenuto =
        leggi_file(percorso_file, static_cast<std::uintmax_t>(limite), sqlite3_errstr(SQLITE_TOOBIG));

    auto st = conn.prepara(
        "INSERT INTO progress_entry_attachment (progress_entry_id, file_name, mime_type, size_bytes, content, "
        "uploaded_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    st.lega_tutti(voce_id, *nome, tipo_mime_da_estensione(*nome), static_cast<int64_t>(contenuto.size()));
    st.lega(6, leggi_ora_utc());
    // Bound without a copy: the statement runs while the bytes live.
    int rc = sqlite3_bind_blob64(st.grezza(), 5, contenuto.data(), contenuto.size(), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.grezza());
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st.grezza());
        solleva_inserimento(conn, rc);
    }
    return conn.ultimo_id();
}

void allegato_salva(Connessione& conn, int64_t allegato_id, const std::string& destinazione, bool sostituisci) {
    auto st = conn.prepara("SELECT content FROM progress_entry_attachment WHERE id = ?1");
    st.lega(1, allegato_id);
    if (!st.passo()) throw ErroreComando("Query returned no rows");
    controlla_percorso(destinazione);
    // An empty path names no file; written as one it would land in the
    // working folder.
    if (destinazione.empty()) throw ErroreComando(testo_errore_os(ENOENT));
    struct stat progetto {}, bersaglio {};
    if (::stat(conn.percorso().c_str(), &progetto) == 0 && ::stat(destinazione.c_str(), &bersaglio) == 0 &&
        progetto.st_dev == bersaglio.st_dev && progetto.st_ino == bersaglio.st_ino)
        throw ErroreComando("il file " + cita(destinazione) + " è il progetto aperto");
    // The bytes are written straight from the row, never copied first.
    const auto* dati = static_cast<const char*>(sqlite3_column_blob(st.grezza(), 0));
    const auto lunghezza = static_cast<std::size_t>(sqlite3_column_bytes(st.grezza(), 0));
    salva_file(destinazione, std::string_view(dati == nullptr ? "" : dati, lunghezza), sostituisci);
}

void allegato_rimuovi(Connessione& conn, int64_t allegato_id) {
    if (conn.modifica("DELETE FROM progress_entry_attachment WHERE id = ?1", allegato_id) == 0)
        throw ErroreComando("allegato non trovato");
}

}  // namespace orvanta
