#include <map>
#include <optional>
#include <string>
#include <utility>

#include "db/core/migrations/migrazioni.hpp"

namespace orvanta {
namespace {

int64_t versione_file(Connessione& conn) { return conn.intero("PRAGMA user_version"); }

const Migrazione* successiva(int64_t versione) {
    for (const Migrazione& m : migrazioni()) {
        if (m.versione > static_cast<uint64_t>(versione)) return &m;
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

// What the file holds before the first migration of this open, read in one
// statement so that another process migrating at the same moment is seen
// either wholly or not at all. The first read of the file: a file that is
// not a database fails here.
struct StatoFile {
    int64_t versione;
    bool ha_oggetti;   // any table, index, view or trigger
    bool ha_progetto;  // the table `project`, made by the first migration
};

StatoFile leggi_stato(Connessione& conn) {
    auto st = conn.prepara(
        "SELECT (SELECT user_version FROM pragma_user_version), EXISTS (SELECT 1 FROM sqlite_schema), "
        "EXISTS (SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'project')");
    st.passo();
    return {st.intero(0), st.intero(1) != 0, st.intero(2) != 0};
}

// Only an empty database becomes a project, and only a file of this
// program's schema is migrated: another program's database, whatever its
// version number says, and a file of a newer schema are left as they are.
void controlla_stato(const StatoFile& stato) {
    if (stato.versione > static_cast<int64_t>(kVersioneSchema))
        throw ErroreComando("il file è stato creato da una versione più recente di Orvanta");
    const bool vuoto = stato.versione == 0 && !stato.ha_oggetti;
    if (!vuoto && (stato.versione < 1 || !stato.ha_progetto)) throw ErroreComando("il file non contiene un progetto");
}

// Dangling references by (child table, parent table), as `PRAGMA
// foreign_key_check` reports them. Counted, not listed by row: a rebuild may
// give the rows of a table without an integer key new rowids.
using Violazioni = std::map<std::pair<std::string, std::string>, int64_t>;

Violazioni violazioni_chiavi_esterne(Connessione& conn) {
    Violazioni conteggi;
    auto st = conn.prepara("PRAGMA foreign_key_check");
    while (st.passo()) ++conteggi[{st.testo(0), st.testo(2)}];
    return conteggi;
}

// A rebuild copies rows into a new table with foreign-key enforcement off:
// it must not leave a dangling reference that was not already there. Rows
// the file held dangling before are not this migration's to refuse.
void verifica_nessuna_nuova_violazione(Connessione& conn, const Migrazione& m, const Violazioni& prima) {
    for (const auto& [tabelle, dopo] : violazioni_chiavi_esterne(conn)) {
        auto it = prima.find(tabelle);
        if (it != prima.end() && it->second >= dopo) continue;
        throw ErroreComando("la migrazione " + std::string(m.nome) + " lascerebbe righe di " + tabelle.first +
                            " senza la riga di " + tabelle.second + " a cui rimandano");
    }
}

// Runs `m` if the file is still at `attesa` once the write lock is held, so
// that a migration another process has just committed is never run twice.
void applica(Connessione& conn, const Migrazione& m, int64_t attesa) {
    Transazione tx(conn, Transazione::Modo::Immediata);
    if (versione_file(conn) != attesa) return;
    Violazioni prima;
    if (m.ricostruisce_tabelle) prima = violazioni_chiavi_esterne(conn);
    conn.esegui(m.sql);
    if (m.ricostruisce_tabelle) verifica_nessuna_nuova_violazione(conn, m, prima);
    conn.esegui("PRAGMA user_version = " + std::to_string(m.versione));
    tx.conferma();
}

}  // namespace

void migrate(Connessione& conn, uint64_t fino_a) {
    controlla_stato(leggi_stato(conn));
    for (;;) {
        const int64_t versione = versione_file(conn);
        const Migrazione* m = successiva(versione);
        if (m == nullptr || m->versione > fino_a) return;
        std::optional<ChiaviEsterneSospese> sospese;
        if (m->ricostruisce_tabelle) sospese.emplace(conn);
        applica(conn, *m, versione);
    }
}

}  // namespace orvanta
