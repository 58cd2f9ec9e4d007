#pragma once
// A task typed by the user: the missing date or duration derived over the
// project's calendar, the next numeric UID, one transaction.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "db/piano/task/riga_task.hpp"

namespace orvanta {

struct NuovoTaskInput {
    std::string nome;
    std::optional<std::string> codice_wbs;
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
    std::optional<double> durata_giorni;
    bool milestone = false;
};

/// From the record as the command frame normalised it.
NuovoTaskInput leggi_nuovo_task(const Json& input);

RigaTask crea_task(Connessione& conn, int64_t progetto_id, const NuovoTaskInput& input);

}  // namespace orvanta
