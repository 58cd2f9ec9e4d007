#pragma once
// Project files for the tests: a fresh temporary folder per test, and files
// built by the real migration chain up to an older version.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "db/connessione.hpp"

namespace orvanta::prova {

/// A folder under the system's temporary directory, removed with its content.
class CartellaTemporanea {
public:
    CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;
    ~CartellaTemporanea();

    /// The path of `nome` inside the folder.
    std::string file(const std::string& nome) const;

private:
    std::filesystem::path percorso_;
};

/// Opens `percorso` (creating it) and runs the chain up to `versione` only,
/// with no seeding: the file an older program would have left.
std::unique_ptr<Connessione> crea_file_alla_versione(const std::string& percorso, uint64_t versione);

}  // namespace orvanta::prova
