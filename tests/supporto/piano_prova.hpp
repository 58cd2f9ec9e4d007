#pragma once
// A project with a plan in it: tasks made through the real commands, and a
// direct look at the stored rows for what the commands do not answer.
#include <cstdint>
#include <memory>
#include <string>

#include "db/core/connessione.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta::test {

class PianoProva : public ProgettoProva {
public:
    /// A task from crea_task with `nome` and the other input fields; its id.
    int64_t task(const std::string& nome, Json campi = Json::object()) const;
    /// The stored planning fields of a task: {uid, inizio, fine, durata, riepilogo, padre}.
    Json riga(int64_t id) const;
    /// A plain connection to the file, for setting up and reading rows.
    std::unique_ptr<Connessione> apri() const;
    void sql(const std::string& istruzioni) const;
    int64_t conta(const std::string& query) const;
    /// Inserts a WBS node directly; its id.
    int64_t nodo_wbs(const std::string& codice) const;
};

}  // namespace orvanta::test
