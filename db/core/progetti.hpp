#pragma once
// Project files: one SQLite file holds one project, the first row of
// `project`. Every project command opens its file through these routines.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

struct TestataProgetto {
    int64_t id = 0;
    std::string nome;
    std::string origine;
    std::optional<std::string> data_inizio;
    std::optional<std::string> data_fine_prevista;
    std::optional<std::string> data_di_stato;
};

/// What a project command's body receives; the connection closes with it.
struct ProgettoAperto {
    std::unique_ptr<Connessione> conn;
    int64_t progetto_id = 0;
};

/// The header of the first project row; "il file non contiene un progetto" when there is none.
TestataProgetto carica_testata_progetto(Connessione& conn);

/// Opens (migrating when needed, creating a missing file only when
/// `creazione` allows it) and loads the header.
ProgettoAperto apri_connessione_progetto(const std::string& percorso, Creazione creazione);

/// The header of an existing file, closed again before returning.
TestataProgetto apri_progetto_esistente(const std::string& percorso);

/// What a new project row holds: its name, where it came from and the
/// planned span its parameters start with.
struct NuovoProgetto {
    std::string nome;
    std::string origine = "manuale";  // source_type
    std::optional<std::string> file_origine;
    std::string importato_il;  // UTC timestamp
    std::optional<std::string> data_inizio;
    std::optional<std::string> data_fine_prevista;
};

/// Inserts the project row, its parameters (thresholds 95 and 85, every
/// other value at its default) and its default "Standard" calendar, inside
/// the caller's transaction; answers the project id.
int64_t inserisci_progetto(Connessione& conn, const NuovoProgetto& progetto);

/// Creates a new project file at `percorso` (which must not exist) holding an
/// empty project named `nome`, and answers its header. The file is built
/// under a temporary name beside it and appears at `percorso` only complete;
/// if something has appeared there meanwhile it stays and the creation fails.
TestataProgetto crea_progetto_nuovo(const std::string& percorso, const std::string& nome);

/// The page's record of an open project, with the path as given.
Json info_progetto(const std::string& percorso, const TestataProgetto& testata);

}  // namespace orvanta
