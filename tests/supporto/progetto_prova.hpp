#pragma once
// A new, empty project in a temporary folder, created through the real
// command, with its initial administrator signed in.
#include <cstdint>
#include <string>

#include "db/core/json.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace orvanta::test {

class ProgettoProva {
public:
    ProgettoProva();
    const std::string& percorso() const { return percorso_; }
    int64_t amministratore() const { return amministratore_; }
    /// The command's arguments with `percorso` added.
    Json argomenti(Json altri = Json::object()) const;

private:
    CartellaTemporanea cartella_;
    std::string percorso_;
    int64_t amministratore_ = 0;
};

}  // namespace orvanta::test
