/*
 * Declares the texts so that each can be defined in its own source file and gathered by address in
 * one table. A new migration needs a declaration here, a definition, a row in that table and a
 * higher kVersioneSchema.
 */
#pragma once
// The SQL texts of the migrations, one file per group; the table that gives
// them names and numbers is in tabella.cpp.

namespace orvanta::sql_migrazioni {

// A const array at namespace scope has internal linkage unless declared extern first, so each
// defining file includes this header; without it the table would not link. The bound is left open,
// so sizeof cannot be used on these names: they serve as null-terminated strings.
extern const char k0001_schema_iniziale[];
extern const char k0002_workbook[];
extern const char k0003_controllo_costi[];
extern const char k0004_percentuali_intere[];
extern const char k0005_archivio_baseline[];
extern const char k0006_resync[];
extern const char k0007_baseline_change_request[];
extern const char k0008_backlog_agile[];
extern const char k0009_filoni_riserve[];
extern const char k0010_qualita_dati[];
extern const char k0011_avanzamento_allegati[];
extern const char k0012_autenticazione[];
extern const char k0013_agile_kanban[];
extern const char k0014_kanban_colori[];
extern const char k0015_rimozione_monte_carlo[];
extern const char k0016_task_padre[];
extern const char k0017_indici_prestazioni[];
extern const char k0018_lavagne_kanban_rimozione_agile[];
extern const char k0019_kanban_wip_colonna[];
extern const char k0020_identita_globale_sync[];
extern const char k0021_commit_log_sync[];
extern const char k0022_segreto_sync[];
extern const char k0023_hub_sync_state[];
extern const char k0024_package_generico[];
extern const char k0025_hub_folder[];
extern const char k0026_versioni_manuali[];
extern const char k0027_agile[];
extern const char k0028_daily_report[];
extern const char k0029_rimozione_agile_v2[];
extern const char k0030_campi_ricchi_daily_report[];
extern const char k0031_punch_list[];
extern const char k0032_open_point[];
extern const char k0033_kanban_subtask_note[];
extern const char k0034_rimozione_richtext[];
extern const char k0035_documentazione[];
extern const char k0036_task_uid_import[];
extern const char k0037_note_eliminazioni[];
extern const char k0038_immagini_ricevute[];
extern const char k0039_legami_sospesi[];

}  // namespace orvanta::sql_migrazioni
