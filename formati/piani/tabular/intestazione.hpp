#pragma once
// The header row of a workbook or CSV plan, found among the first rows by the
// names of its columns, in Italian or English.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formati/piani/tabular/griglia.hpp"

namespace orvanta {

enum class TipoColonna {
    uid,
    nome,
    wbs,
    riepilogo,
    milestone,
    critico,
    inizio,
    fine,
    durata,
    predecessori,
    completamento,
    inizioEffettivo,
    fineEffettiva,
    risorse,
    costo,
    lavoro,
    margineTotale,
};

struct IntestazioneRilevata {
    std::size_t riga = 0;  // index of the header row in the grid
    std::vector<std::pair<TipoColonna, std::size_t>> colonne;  // column order, one per kind

    std::optional<std::size_t> colonna(TipoColonna tipo) const;
};

/// The first of the grid's first 10 rows that names a `nome` column; in each
/// row the first column naming a kind wins.
std::optional<IntestazioneRilevata> rileva_intestazione(const Griglia& griglia);

/// The recognised header cells as written, in column order; empty without a header.
std::vector<std::string> colonne_rilevate(const Griglia& griglia);

/// Trimmed and lower-cased by Unicode's full rules (ATTIVITÀ is attività);
/// a byte that is not UTF-8 reads as U+FFFD.
std::string minuscolo_rifilato(std::string_view testo);

}  // namespace orvanta
