#pragma once
// Plan files for the import tests: small MS Project XML plans written into a
// test folder, and the rows a command left in a project file read back.
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace orvanta::test {

/// One <Task> with its UID and the given inner elements.
std::string task_xml(const std::string& uid, const std::string& elementi = "");

/// A whole MS Project XML plan of `task`, then `resto` (resources,
/// assignments) after the <Tasks> element.
std::string piano_xml(const std::vector<std::string>& task, const std::string& resto = "");

/// Writes `contenuto` as `nome` in the folder; its path.
std::string scrivi_piano(const CartellaTemporanea& cartella, const std::string& nome, const std::string& contenuto);

/// The rows of `sql` as an array of arrays (integers, reals, texts, nulls).
Json righe(Connessione& conn, const std::string& sql);

/// The same, on a connection opened and closed for the purpose.
Json righe(const std::string& percorso, const std::string& sql);

}  // namespace orvanta::test
