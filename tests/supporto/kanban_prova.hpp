#pragma once
// A project with plan tasks written straight into it, and the kanban
// commands called through the real dispatcher to build boards on it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "db/core/json.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta::test {

class KanbanProva {
public:
    KanbanProva() = default;

    int64_t lavagna(const std::string& nome) const;
    int64_t colonna(int64_t lavagna, const std::string& nome, bool fatta = false) const;
    void assegna(const std::string& uid, int64_t lavagna) const;
    int64_t scheda(const std::string& uid, int64_t colonna, const std::string& nome, double punti = 1) const;
    /// (card id, position) of the column's cards, by position then id.
    std::vector<std::pair<int64_t, int64_t>> posizioni(int64_t colonna);
    /// The rows of `entita` noted as changed, by id.
    std::vector<int64_t> annotate(const std::string& entita);
    /// Forgets every note, as a saved version would.
    void dimentica_note();

    Json ok(const std::string& comando, Json argomenti = Json::object()) const;
    std::string errore(const std::string& comando, Json argomenti = Json::object()) const;

    ProgettoProva p;
    PianoSql piano{p.percorso()};
};

}  // namespace orvanta::test
