#pragma once
// Stored dependencies read back as predecessor-text items: the
// predecessor's UID, the link type and the lag in working days, such as
// 7FS+2g (lag in minutes / 480, 480 minutes to a working day).
#include <cstdint>
#include <string>
#include <vector>

#include "db/connessione.hpp"

namespace orvanta {

struct LegameLetto {
    int64_t successore_id = 0;
    std::string uid_predecessore;
    std::string tipo;  // FS, SS, FF or SF
    int64_t ritardo_minuti = 0;
};

/// Every dependency whose successor belongs to the project, predecessors in
/// the order of the task lists (numeric UID, then UID text).
std::vector<LegameLetto> leggi_legami_progetto(Connessione& conn, int64_t progetto_id);

/// The lag as days with an explicit sign and the letter g, in the shortest
/// plain decimal form that reads back as the same number: +2g, -1g, +0.0625g.
std::string scrivi_ritardo_giorni(int64_t ritardo_minuti);

/// One item: UID, type and, when the lag is not 0, the lag ("9SF+1.5g").
/// Without `tipo_sempre` a finish-to-start link without lag is the UID alone,
/// as users type it; the Gantt chart draws arrows only for items that carry
/// their type, so it asks for it always.
std::string scrivi_voce_predecessore(const LegameLetto& legame, bool tipo_sempre);

}  // namespace orvanta
