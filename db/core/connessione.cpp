/*
 * Wraps an SQLite connection, its statements and its transactions. `prepara` takes a statement out
 * of the cache and lends it to an `Istruzione`, whose destructor hands it back through
 * `restituisci`, so a cached statement has one user at a time. Each `Istruzione` and `Transazione`
 * points back to its connection and must go before it does. Failures reach `solleva_sqlite` with
 * SQLite's code and text, which must be read before a later call on the connection replaces them.
 */
#include "db/core/connessione.hpp"

#include "db/core/errori_sqlite.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// Counts idle statements only; those lent out are not in the list.
constexpr std::size_t kDimensioneCache = 16;

// A path beginning "file:" would be read as an SQLite URI wherever URI
// filenames are enabled; "./" in front keeps it a plain relative name.
std::string nome_file_semplice(const std::string& percorso) {
    if (percorso.rfind("file:", 0) == 0) return "./" + percorso;
    return percorso;
}

}  // namespace

Connessione::Connessione(const std::string& percorso, Creazione creazione) : percorso_(percorso) {
    controlla_percorso(percorso);
    const std::string nome = nome_file_semplice(percorso);
    // One connection serves one command on one thread: no mutex of its own.
    const int flag = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                     (creazione == Creazione::Consentita ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(nome.c_str(), &db_, flag, nullptr);
    // SQLite usually gives a handle even when opening fails. It holds the error text and still has
    // to be closed, so code and text are copied first.
    if (rc != SQLITE_OK) {
        const int codice = db_ ? sqlite3_extended_errcode(db_) : rc;
        const std::string testo = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw ErroreComando(messaggio_sqlite(codice, testo) + ": " + cita(percorso));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    // A constructor that throws never gets its destructor run, so the handle is closed here by
    // hand.
    try {
        esegui("PRAGMA foreign_keys = ON");
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Connessione::~Connessione() {
    // Cached statements are finalized first, because `sqlite3_close_v2` keeps the connection alive
    // while any remain.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
    if (db_) sqlite3_close_v2(db_);
}

void Connessione::solleva(int codice) const {
    // The connection's own code is the extended one; the caller's may be primary.
    const int esteso = sqlite3_extended_errcode(db_);
    // The low byte is the primary code: 2067 (unique constraint) & 0xFF is 19, so a caller's 19 is
    // refined to 2067. If the low bytes differ, the connection's code belongs to something else
    // and the caller's is kept.
    solleva_sqlite((esteso & 0xFF) == (codice & 0xFF) ? esteso : codice, sqlite3_errmsg(db_));
}

Istruzione Connessione::prepara(std::string_view sql) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->first == sql) {
            sqlite3_stmt* stmt = it->second;
            // Taken out while in use: a nested `prepara` of the same SQL compiles a second
            // statement instead of resetting this one in the middle of its rows.
            cache_.erase(it);
            return Istruzione(*this, stmt, true);
        }
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) solleva(rc);
    return Istruzione(*this, stmt, true);
}

Istruzione Connessione::prepara_propria(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) solleva(rc);
    return Istruzione(*this, stmt, false);
}

void Connessione::restituisci(std::string sql, sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    // A reset keeps the bound values, so they are cleared separately; otherwise the next user
    // could run with old ones.
    sqlite3_clear_bindings(stmt);
    // Returned statements go to the back, so the front holds the one idle longest, and it is
    // dropped once there are 17.
    cache_.emplace_back(std::move(sql), stmt);
    if (cache_.size() > kDimensioneCache) {
        sqlite3_finalize(cache_.front().second);
        cache_.pop_front();
    }
}

void Connessione::esegui(std::string_view sql) {
    // `sqlite3_exec` needs a closing NUL, which a string_view does not promise.
    std::string testo(sql);
    char* errore = nullptr;
    int rc = sqlite3_exec(db_, testo.c_str(), nullptr, nullptr, &errore);
    if (rc != SQLITE_OK) {
        const std::string testo_sqlite = errore ? errore : sqlite3_errmsg(db_);
        sqlite3_free(errore);
        solleva_sqlite(rc, testo_sqlite, sql);
    }
}

Istruzione::Istruzione(Connessione& conn, sqlite3_stmt* stmt, bool dalla_cache)
    : conn_(&conn), stmt_(stmt), dalla_cache_(dalla_cache) {}

Istruzione::Istruzione(Istruzione&& altro) noexcept
    : conn_(altro.conn_), stmt_(altro.stmt_), dalla_cache_(altro.dalla_cache_) {
    // The emptied source then skips its destructor's work, so the statement is returned or
    // finalized once.
    altro.stmt_ = nullptr;
}

Istruzione::~Istruzione() {
    if (!stmt_) return;
    if (dalla_cache_) {
        conn_->restituisci(sqlite3_sql(stmt_), stmt_);
    } else {
        sqlite3_finalize(stmt_);
    }
}

Istruzione& Istruzione::lega(int pos, std::nullptr_t) {
    int rc = sqlite3_bind_null(stmt_, pos);
    if (rc != SQLITE_OK) conn_->solleva(rc);
    return *this;
}
Istruzione& Istruzione::lega(int pos, int64_t valore) {
    int rc = sqlite3_bind_int64(stmt_, pos, valore);
    if (rc != SQLITE_OK) conn_->solleva(rc);
    return *this;
}
Istruzione& Istruzione::lega(int pos, double valore) {
    int rc = sqlite3_bind_double(stmt_, pos, valore);
    if (rc != SQLITE_OK) conn_->solleva(rc);
    return *this;
}
Istruzione& Istruzione::lega(int pos, std::string_view valore) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go before the
    // statement runs.
    int rc = sqlite3_bind_text64(stmt_, pos, valore.data(), valore.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) conn_->solleva(rc);
    return *this;
}

bool Istruzione::passo() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The text and SQL are copied before the reset, which ends the failed run.
    const std::string testo = sqlite3_errmsg(conn_->grezza());
    const std::string sql = sqlite3_sql(stmt_);
    sqlite3_reset(stmt_);
    solleva_sqlite(rc, testo, sql);
}

void Istruzione::esegui() {
    while (passo()) {
    }
    sqlite3_reset(stmt_);
}

void Istruzione::azzera() { sqlite3_reset(stmt_); }

int Istruzione::colonne() const { return sqlite3_column_count(stmt_); }
bool Istruzione::nullo(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
int64_t Istruzione::intero(int col) const { return sqlite3_column_int64(stmt_, col); }
double Istruzione::reale(int col) const { return sqlite3_column_double(stmt_, col); }
int Istruzione::tipo(int col) const { return sqlite3_column_type(stmt_, col); }
std::string Istruzione::nome_colonna(int col) const { return sqlite3_column_name(stmt_, col); }

std::string Istruzione::testo(int col) const {
    const auto* p = sqlite3_column_text(stmt_, col);
    if (!p) return {};
    // `sqlite3_column_text` comes before the byte count because it may convert the value and so
    // change its length. Using the count keeps any NUL inside the text.
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
}
std::string_view Istruzione::vista_testo(int col) const {
    const auto* p = sqlite3_column_text(stmt_, col);
    if (!p) return {};
    return {reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))};
}
std::optional<std::string_view> Istruzione::vista_testo_opz(int col) const {
    if (nullo(col)) return std::nullopt;
    return vista_testo(col);
}
std::optional<int64_t> Istruzione::intero_opz(int col) const {
    if (nullo(col)) return std::nullopt;
    return intero(col);
}
std::optional<double> Istruzione::reale_opz(int col) const {
    if (nullo(col)) return std::nullopt;
    return reale(col);
}
std::optional<std::string> Istruzione::testo_opz(int col) const {
    if (nullo(col)) return std::nullopt;
    return testo(col);
}

// An open transaction is detected from the connection itself, so one begun with plain SQL counts
// too. Nested savepoints can share one name, since SQLite picks the most recent.
Transazione::Transazione(Connessione& conn, Modo modo) : conn_(conn), annidata_(conn.in_transazione()) {
    if (annidata_) {
        conn_.esegui("SAVEPOINT annidata");
    } else {
        conn_.esegui(modo == Modo::Immediata ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
    }
}

Transazione::~Transazione() {
    // SQLite rolls back by itself after some errors, such as a full disk; then nothing is left to
    // undo.
    if (!attiva_ || !conn_.in_transazione()) return;
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
    const char* annulla = annidata_ ? "ROLLBACK TO annidata; RELEASE annidata" : "ROLLBACK";
    // Called directly rather than through `esegui`, which throws: an exception leaving a
    // destructor would end the program.
    sqlite3_exec(conn_.grezza(), annulla, nullptr, nullptr, nullptr);
}

void Transazione::conferma() {
    conn_.esegui(annidata_ ? "RELEASE annidata" : "COMMIT");
    // Cleared only after success, so if COMMIT fails the destructor still rolls back.
    attiva_ = false;
}

}  // namespace orvanta
