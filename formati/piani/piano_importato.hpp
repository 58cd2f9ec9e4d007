#pragma once
// The plan record: what every plan file (MS Project XML, workbook, CSV)
// becomes once read, before anything is written. Nothing in it is checked
// for uniqueness or cross-reference while reading; its consumers decide.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvanta {

struct PredecessorePiano {
    std::string uid;  // the predecessor's key, as written in the file
    std::string tipo;  // "FS", "SS", "FF" or "SF"
    int64_t ritardo_minuti = 0;  // 480 minutes to a working day; negative for a lead
};

struct TaskPiano {
    std::string uid;  // never empty; compared as exact text
    std::string nome;
    std::optional<std::string> wbs;
    bool riepilogo = false;
    bool milestone = false;
    bool critico = false;
    // Dates as "YYYY-MM-DD".
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
    std::optional<std::string> inizio_effettivo;
    std::optional<std::string> fine_effettiva;
    std::optional<double> durata_giorni;  // working days
    std::optional<double> pct_completamento;  // 0 to 100 as found, not clamped
    std::optional<double> lavoro_ore;
    std::optional<double> costo;  // currency units
    std::optional<double> margine_totale_giorni;  // working days
    std::vector<PredecessorePiano> predecessori;
};

struct RisorsaPiano {
    std::string uid;  // in a workbook or CSV plan, the resource name
    std::string nome;
    std::string tipo;  // "lavoro", "materiale" or "costo"
    std::optional<double> tariffa;  // per hour of work
    std::optional<double> tariffa_straordinario;
    std::optional<double> costo_per_uso;
};

struct AssegnazionePiano {
    std::string task_uid;
    std::string risorsa_uid;
    double unita = 1.0;  // 1.0 = 100 %
};

/// A value of the file that no plan can hold, read as absent: the task it
/// belongs to (its place in `task`) and the value as the file writes it.
struct ValoreScartato {
    std::size_t task;
    std::string testo;
};

struct PianoImportato {
    std::vector<TaskPiano> task;  // file order; never empty after a successful read
    std::vector<RisorsaPiano> risorse;
    std::vector<AssegnazionePiano> assegnazioni;
    std::vector<std::string> avvisi;  // in the order they arose; the cost-scale warning last
    std::string formato;  // "xml_mspdi", "excel" or "csv"
    std::string tipo_import;  // "piano_xml", "piano_excel" or "piano_csv"
    std::string hash_file;  // SHA-256 of the file's bytes, lower-case hexadecimal
    // Read as absent, in task order, and warned of once per kind when the
    // whole plan has been read.
    std::vector<ValoreScartato> durate_negative;
    std::vector<ValoreScartato> date_inesistenti;  // no calendar day matches them
};

}  // namespace orvanta
