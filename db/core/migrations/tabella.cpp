/*
 * Binds each SQL text to its name, its version number and the flag that makes migrate() suspend
 * foreign keys, and hands the table out as a read-only span. migrate() walks it one step at a
 * time: a file at version 36 gets row 37, then 38, then 39, and stops when no higher number is
 * left.
 */
#include "db/core/migrations/migrazioni.hpp"
#include "db/core/migrations/testi.hpp"

namespace orvanta {
namespace {

using namespace sql_migrazioni;

// Rows must stay in ascending version order, because successiva() takes the first one above the
// file's version; a row out of place would make it skip those between. The last field is true for
// 6, 18, 30 and 34, which run with enforcement off and are checked for new dangling references
// before they commit.
const Migrazione kMigrazioni[] = {
    {"0001_schema_iniziale", k0001_schema_iniziale, 1, false},
    {"0002_workbook", k0002_workbook, 2, false},
    {"0003_controllo_costi", k0003_controllo_costi, 3, false},
    {"0004_percentuali_intere", k0004_percentuali_intere, 4, false},
    {"0005_archivio_baseline", k0005_archivio_baseline, 5, false},
    {"0006_resync", k0006_resync, 6, true},
    {"0007_baseline_change_request", k0007_baseline_change_request, 7, false},
    {"0008_backlog_agile", k0008_backlog_agile, 8, false},
    {"0009_filoni_riserve", k0009_filoni_riserve, 9, false},
    {"0010_qualita_dati", k0010_qualita_dati, 10, false},
    {"0011_avanzamento_allegati", k0011_avanzamento_allegati, 11, false},
    {"0012_autenticazione", k0012_autenticazione, 12, false},
    {"0013_agile_kanban", k0013_agile_kanban, 13, false},
    {"0014_kanban_colori", k0014_kanban_colori, 14, false},
    {"0015_rimozione_monte_carlo", k0015_rimozione_monte_carlo, 15, false},
    {"0016_task_padre", k0016_task_padre, 16, false},
    {"0017_indici_prestazioni", k0017_indici_prestazioni, 17, false},
    {"0018_lavagne_kanban_rimozione_agile", k0018_lavagne_kanban_rimozione_agile, 18, true},
    {"0019_kanban_wip_colonna", k0019_kanban_wip_colonna, 19, false},
    {"0020_identita_globale_sync", k0020_identita_globale_sync, 20, false},
    {"0021_commit_log_sync", k0021_commit_log_sync, 21, false},
    {"0022_segreto_sync", k0022_segreto_sync, 22, false},
    {"0023_hub_sync_state", k0023_hub_sync_state, 23, false},
    {"0024_package_generico", k0024_package_generico, 24, false},
    {"0025_hub_folder", k0025_hub_folder, 25, false},
    {"0026_versioni_manuali", k0026_versioni_manuali, 26, false},
    {"0027_agile", k0027_agile, 27, false},
    {"0028_daily_report", k0028_daily_report, 28, false},
    {"0029_rimozione_agile_v2", k0029_rimozione_agile_v2, 29, false},
    {"0030_campi_ricchi_daily_report", k0030_campi_ricchi_daily_report, 30, true},
    {"0031_punch_list", k0031_punch_list, 31, false},
    {"0032_open_point", k0032_open_point, 32, false},
    {"0033_kanban_subtask_note", k0033_kanban_subtask_note, 33, false},
    {"0034_rimozione_richtext", k0034_rimozione_richtext, 34, true},
    {"0035_documentazione", k0035_documentazione, 35, false},
    {"0036_task_uid_import", k0036_task_uid_import, 36, false},
    {"0037_note_eliminazioni", k0037_note_eliminazioni, 37, false},
    {"0038_immagini_ricevute", k0038_immagini_ricevute, 38, false},
    {"0039_legami_sospesi", k0039_legami_sospesi, 39, false},
};

// Stops the build when a row is added without raising kVersioneSchema, or the reverse. It compares
// the count only, so the numbers and their order are kept by hand.
static_assert(std::size(kMigrazioni) == kVersioneSchema);

}  // namespace

// The span points at static storage, so pointers to its rows stay valid while migrate() runs.
std::span<const Migrazione> migrazioni() { return kMigrazioni; }

}  // namespace orvanta
