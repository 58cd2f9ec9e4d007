#pragma once
// The analysis workbook's inputs as one record: project parameters,
// estimate rows, checkpoints and risks. A workbook read back from a file
// fills the same record, hence its header, cached results and findings,
// which a project never holds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/core/json.hpp"

namespace orvanta {

/// Header of a workbook file.
struct MetaWorkbook {
    std::optional<int64_t> schema_version;
    std::optional<int64_t> project_id;
    std::optional<std::string> exported_at;
    std::optional<std::string> app_version;
    /// The exported project's synchronisation fingerprint: every project
    /// file numbers its project 1, so the id alone cannot tell two apart.
    std::optional<std::string> project_fingerprint;
};

/// Percentages are whole percents, as stored.
struct ParametriWorkbook {
    std::optional<double> overhead;
    std::optional<double> contingency;
    std::optional<double> riserva_gestione;
    std::optional<double> soglia_verde;
    std::optional<double> soglia_gialla;
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
    std::optional<double> buffer_giorni;
    std::optional<std::string> base_ev;
};

/// One estimate row, with its three-point estimate in working days.
struct AttivitaWorkbook {
    std::string id;
    std::optional<std::string> attivita;
    std::optional<std::string> fase;
    std::optional<std::string> risorsa;
    std::optional<double> costo_orario;
    std::optional<double> o;
    std::optional<double> m;
    std::optional<double> p;
    std::optional<double> ore_giorno;
    std::optional<double> materiali;
    std::optional<double> servizi_esterni;
    std::optional<std::string> data_inizio;
    std::optional<std::string> filone;
};

/// A project-level checkpoint; percentages are fractions 0..1.
struct CheckpointWorkbook {
    std::string date;
    std::optional<std::string> note;
    std::optional<double> pct_planned;
    std::optional<double> pct_actual;
    std::optional<double> ac;
};

/// A risk with its contingency; the probability is a whole percent.
struct RischioWorkbook {
    std::string descrizione;
    std::optional<double> probabilita;
    std::optional<double> impatto;
    std::optional<double> contingenza;
    std::optional<std::string> data_utilizzo;
    std::optional<double> importo_utilizzato;
};

struct DatiWorkbook {
    std::optional<MetaWorkbook> meta;
    ParametriWorkbook parametri;
    std::vector<AttivitaWorkbook> attivita;
    std::vector<CheckpointWorkbook> checkpoint;
    std::vector<RischioWorkbook> rischi;
    /// Cached formula results of a file: {"totali": {...}, "checkpoint": [...]}.
    Json cache = Json{{"totali", Json::object()}, {"checkpoint", Json::array()}};
    /// Findings of reading a file.
    Json avvisi = Json::array();
    /// The cell the project start was read from, cited by the checks; not
    /// part of the record's JSON form.
    std::string cella_inizio;
};

/// The record in its JSON form, keys in declaration order; a number that is
/// not finite is written as null.
Json in_json(const DatiWorkbook& dati);

}  // namespace orvanta
