#pragma once
// A thin RAII layer over one SQLite connection: prepared statements from a
// small cache, typed binding and reading, and transactions that roll back
// unless committed. Every failure throws ErroreComando with the message a
// user understands (errori_sqlite.hpp), never SQLite's own text.
#include <sqlite3.h>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/core/errore.hpp"

namespace orvanta {

class Connessione;

/// Whether opening may create a missing file. Only the making of a new
/// project file allows it: any other open of a missing path fails, so a
/// mistyped or stale path never leaves an empty database behind.
enum class Creazione { Vietata, Consentita };

/// A prepared statement. Obtained from Connessione::prepara; reset on reuse.
class Istruzione {
public:
    Istruzione(const Istruzione&) = delete;
    Istruzione& operator=(const Istruzione&) = delete;
    Istruzione(Istruzione&& altro) noexcept;
    Istruzione& operator=(Istruzione&&) = delete;
    ~Istruzione();

    // Binding by 1-based position; returns *this for chaining.
    Istruzione& lega(int pos, std::nullptr_t);
    Istruzione& lega(int pos, int64_t valore);
    Istruzione& lega(int pos, int valore) { return lega(pos, static_cast<int64_t>(valore)); }
    Istruzione& lega(int pos, bool valore) { return lega(pos, static_cast<int64_t>(valore ? 1 : 0)); }
    Istruzione& lega(int pos, double valore);
    Istruzione& lega(int pos, std::string_view valore);
    Istruzione& lega(int pos, const char* valore) { return lega(pos, std::string_view(valore)); }
    Istruzione& lega(int pos, const std::string& valore) { return lega(pos, std::string_view(valore)); }
    template <typename T>
    Istruzione& lega(int pos, const std::optional<T>& valore) {
        return valore ? lega(pos, *valore) : lega(pos, nullptr);
    }
    /// Binds every argument in order from position 1.
    template <typename... A>
    Istruzione& lega_tutti(const A&... valori) {
        int pos = 0;
        (lega(++pos, valori), ...);
        return *this;
    }

    /// Steps once: true when a row is ready, false when done.
    bool passo();
    /// Runs to completion, ignoring rows, and leaves the statement ready to
    /// be bound and run again (one prepared INSERT serves every row).
    void esegui();
    /// Ends a run that stopped at a row, so the statement can be bound and
    /// run again (a look-up that read its one row).
    void azzera();

    int colonne() const;
    bool nullo(int col) const;
    int64_t intero(int col) const;
    double reale(int col) const;
    std::string testo(int col) const;
    std::optional<int64_t> intero_opz(int col) const;
    std::optional<double> reale_opz(int col) const;
    std::optional<std::string> testo_opz(int col) const;
    /// The column's text without a copy, valid until the next step.
    std::string_view vista_testo(int col) const;
    std::optional<std::string_view> vista_testo_opz(int col) const;
    int tipo(int col) const;  // SQLITE_INTEGER, SQLITE_FLOAT, ...
    std::string nome_colonna(int col) const;
    sqlite3_stmt* grezza() const { return stmt_; }

private:
    friend class Connessione;
    Istruzione(Connessione& conn, sqlite3_stmt* stmt, bool dalla_cache);
    Connessione* conn_;
    sqlite3_stmt* stmt_;
    bool dalla_cache_;
};

/// One open database file. Closed by the destructor on every path.
class Connessione {
public:
    /// Opens a plain file name, never an SQLite URI, with foreign keys on, a
    /// 5000 ms busy timeout and extended result codes; a missing file is
    /// created only when `creazione` allows it. A path holding a NUL is
    /// refused; a failed open names the path.
    Connessione(const std::string& percorso, Creazione creazione);
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;
    ~Connessione();

    /// A statement from the cache (or freshly prepared); it returns to the
    /// cache when the Istruzione is destroyed.
    Istruzione prepara(std::string_view sql);
    /// A statement outside the cache, finalized when the Istruzione goes: for
    /// a routine that reuses more statements than the cache holds.
    Istruzione prepara_propria(std::string_view sql);
    /// Runs one or more statements without results.
    void esegui(std::string_view sql);

    /// Shorthands for one-value queries; throw when no row comes back.
    template <typename... A>
    int64_t intero(std::string_view sql, const A&... valori) {
        auto st = prepara(sql);
        st.lega_tutti(valori...);
        if (!st.passo()) throw ErroreComando("Query returned no rows");
        return st.intero(0);
    }
    template <typename... A>
    double reale(std::string_view sql, const A&... valori) {
        auto st = prepara(sql);
        st.lega_tutti(valori...);
        if (!st.passo()) throw ErroreComando("Query returned no rows");
        return st.reale(0);
    }
    template <typename... A>
    std::optional<int64_t> intero_opz(std::string_view sql, const A&... valori) {
        auto st = prepara(sql);
        st.lega_tutti(valori...);
        if (!st.passo()) return std::nullopt;
        return st.intero_opz(0);
    }
    template <typename... A>
    std::optional<std::string> testo_opz(std::string_view sql, const A&... valori) {
        auto st = prepara(sql);
        st.lega_tutti(valori...);
        if (!st.passo()) return std::nullopt;
        return st.testo_opz(0);
    }
    /// Runs a statement with its arguments; answers the number of rows changed.
    template <typename... A>
    int64_t modifica(std::string_view sql, const A&... valori) {
        auto st = prepara(sql);
        st.lega_tutti(valori...);
        st.esegui();
        return sqlite3_changes64(db_);
    }

    int64_t ultimo_id() const { return sqlite3_last_insert_rowid(db_); }
    bool in_transazione() const { return sqlite3_get_autocommit(db_) == 0; }
    sqlite3* grezza() const { return db_; }
    const std::string& percorso() const { return percorso_; }

    /// Throws the message for the connection's last failure.
    [[noreturn]] void solleva(int codice) const;

private:
    friend class Istruzione;
    void restituisci(std::string sql, sqlite3_stmt* stmt);
    sqlite3* db_ = nullptr;
    std::string percorso_;
    // Least recently used statements first; small on purpose.
    std::list<std::pair<std::string, sqlite3_stmt*>> cache_;
};

/// BEGIN DEFERRED (or IMMEDIATE) on construction; ROLLBACK in the destructor
/// unless conferma() was called. Inside a transaction already open (a write
/// command runs whole in one) it is a savepoint instead, released by
/// conferma() and rolled back alone otherwise.
class Transazione {
public:
    enum class Modo { Differita, Immediata };
    explicit Transazione(Connessione& conn, Modo modo = Modo::Differita);
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;
    ~Transazione();
    void conferma();

private:
    Connessione& conn_;
    bool annidata_;
    bool attiva_ = true;
};

}  // namespace orvanta
