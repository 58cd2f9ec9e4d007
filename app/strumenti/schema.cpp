// orvanta-schema: prints the schema of a new project file, every migration
// applied and the indexes every open adds, as the committed db/schema.sql
// that shows the file format in one place. The migrations stay the only
// place where the schema is written; the text is generated from them.
#include <filesystem>
#include <iostream>

#include "db/core/apertura.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/migrations/migrazioni.hpp"
#include "db/core/migrations/schema.hpp"

int main() {
    try {
        const auto cartella = std::filesystem::temp_directory_path();
        orvanta::FileTemporaneo file((cartella / "orvanta-schema.orvanta").string());
        auto conn = orvanta::apri_database(file.percorso(), orvanta::Creazione::Vietata);
        std::cout << "-- The schema of a project file at version " << orvanta::kVersioneSchema
                  << " (PRAGMA user_version), generated\n"
                     "-- from the migrations by orvanta-schema: after adding a migration run\n"
                     "-- `make schema` and commit this file.\n\n"
                  << orvanta::testo_schema(*conn);
    } catch (const orvanta::ErroreComando& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
