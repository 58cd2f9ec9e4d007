#include <optional>
#include <string>

#include "db/core/migrations/migrazioni.hpp"

namespace orvanta {
namespace {

int64_t versione_file(Connessione& conn) { return conn.intero("PRAGMA user_version"); }

const Migrazione* successiva(int64_t versione) {
    for (const Migrazione& m : migrazioni()) {
        if (versione < 0 || m.versione > static_cast<uint64_t>(versione)) return &m;
    }
    return nullptr;
}

// Foreign-key enforcement can change only outside a transaction; it is
// turned back on however the migration ends.
class ChiaviEsterneSospese {
public:
    explicit ChiaviEsterneSospese(Connessione& conn) : conn_(conn) { conn_.esegui("PRAGMA foreign_keys = OFF"); }
    ChiaviEsterneSospese(const ChiaviEsterneSospese&) = delete;
    ChiaviEsterneSospese& operator=(const ChiaviEsterneSospese&) = delete;
    ~ChiaviEsterneSospese() { sqlite3_exec(conn_.grezza(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr); }

private:
    Connessione& conn_;
};

void verifica_chiavi_esterne(Connessione& conn) {
    auto st = conn.prepara("PRAGMA foreign_key_check");
    if (st.passo()) throw ErroreComando("FOREIGN KEY constraint failed");
}

// Runs `m` if the file is still at `attesa` once the write lock is held, so
// that a migration another process has just committed is never run twice.
void applica(Connessione& conn, const Migrazione& m, int64_t attesa) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    if (versione_file(conn) != attesa) return;
    conn.esegui(m.sql);
    if (m.ricostruisce_tabelle) verifica_chiavi_esterne(conn);
    conn.esegui("PRAGMA user_version = " + std::to_string(m.versione));
    tx.conferma();
}

}  // namespace

void migrate(Connessione& conn, uint64_t fino_a) {
    for (;;) {
        // The first read of the file: a file that is not a database fails here.
        const int64_t versione = versione_file(conn);
        const Migrazione* m = successiva(versione);
        if (m == nullptr || m->versione > fino_a) return;
        std::optional<ChiaviEsterneSospese> sospese;
        if (m->ricostruisce_tabelle) sospese.emplace(conn);
        applica(conn, *m, versione);
    }
}

}  // namespace orvanta
