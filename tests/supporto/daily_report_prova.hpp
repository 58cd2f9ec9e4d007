/*
 * Drives the daily report commands on a temporary project while keeping a direct connection to the
 * same file. The helpers add the project's path through ProgettoProva and hand the call to
 * esito_ok or esito_errore, so days, fields and values come from the commands themselves, while
 * sql reaches the tables without them.
 */
#pragma once
// A project with daily reports and ad-hoc fields made through the real
// commands, and a direct connection for seeding rows and reading them back.
#include <cstdint>
#include <string>
#include <utility>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta::test {

struct CantiereProva {
    ProgettoProva p;
    // Must stay after p: members are initialised in declaration order, and PianoSql opens the file
    // that ProgettoProva creates.
    PianoSql sql{p.percorso()};

    Json chiama(const std::string& comando, Json argomenti = Json::object()) const {
        return esito_ok(comando, p.argomenti(std::move(argomenti)));
    }
    std::string errore(const std::string& comando, Json argomenti = Json::object()) const {
        return esito_errore(comando, p.argomenti(std::move(argomenti)));
    }
    int64_t giorno(const std::string& data) const {
        return chiama("daily_report_crea_giorno", {{"data", data}})["id"].get<int64_t>();
    }
    int64_t campo(const std::string& nome, const std::string& tipo) const {
        return chiama("daily_report_crea_campo", {{"nome", nome}, {"tipo", tipo}})["id"].get<int64_t>();
    }
    void valore(int64_t giorno, int64_t campo, Json valore) const {
        chiama("daily_report_imposta_valore_campo", {{"giornoId", giorno}, {"campoId", campo}, {"valore", valore}});
    }
    Json dati(int64_t giorno) const { return chiama("daily_report_dati_giorno", {{"id", giorno}}); }
    // Empties the change notes so that a later check sees just what the next command adds.
    void dimentica_modifiche() { sql.conn().esegui("DELETE FROM dirty_entity"); }
};

}  // namespace orvanta::test
