#!/bin/sh
# Remakes the workbooks beside this script: an analysis workbook exported by
# orvanta-cmd from a small project, then the same file as LibreOffice Calc
# saves it (xlsx, xlsm) and as Gnumeric saves it (xlsx); and a copy of the
# template filled in by hand (template.fods) saved by Calc as xls:
#   ./rifai.sh BUILD_FOLDER      (needs sqlite3, soffice and ssconvert; not part of the test run)
# The files are committed; the tests read them as a user's program saved them.
set -eu
qui=$(cd "$(dirname "$0")" && pwd)
cmd="$(cd "$1" && pwd)/bin/orvanta-cmd"
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

"$cmd" nuovo_progetto "{\"percorso\":\"$lavoro/stima.orvanta\",\"nome\":\"Stima\"}" >/dev/null
sqlite3 "$lavoro/stima.orvanta" "
UPDATE project_params SET overhead_pct = 12, contingency_pct = 5, mgmt_reserve_pct = 3, green_threshold = 90,
  yellow_threshold = 80, start_date = '2025-03-03', planned_end_date = '2025-12-19', time_buffer_days = 4,
  ev_base_mode = 'bac_senza_contingency';
INSERT INTO wbs_attivita (project_id, ordine, id_attivita, attivita, fase, risorsa, costo_orario, o, m, p, ore_giorno,
  materiali, servizi_esterni, data_inizio, filone) VALUES
  (1, 0, '1.1', 'Scavo di sbancamento', 'Scavi', 'Ruspa', 55.5, 2, 3, 5, 8, 1200, NULL, '2025-03-03', 'Civile'),
  (1, 1, '1.2', '=Getto più armatura', 'Fondazioni', NULL, 40, 4, 5, 9, 7.5, NULL, 800, '2025-03-10', NULL);
INSERT INTO project_checkpoint (project_id, ordine, date, note, pct_planned, pct_actual, ac) VALUES
  (1, 0, '2025-03-31', 'Primo mese', 0.25, 0.2, 4100.5), (1, 1, '2025-04-30', NULL, 0.6, 0.45, 9000);
INSERT INTO risk (project_id, description, probability_pct, impact_estimated, contingency_allocated, usage_date,
  usage_amount) VALUES (1, 'Falda alta', 30, 5000, 1500, '2025-04-02', 250), (1, 'Ritardo getti', 15, NULL, 300, NULL, NULL);"
"$cmd" esporta_workbook "{\"percorso\":\"$lavoro/stima.orvanta\",\"destinazione\":\"$lavoro/esportato.xlsx\",\"cache\":{},\"opzioni\":{}}" >/dev/null
cp "$lavoro/esportato.xlsx" "$qui/"

mkdir -p "$lavoro/profilo" "$lavoro/calc"
for filtro in "xlsx:Calc MS Excel 2007 XML" "xlsm:Calc MS Excel 2007 VBA XML"; do
    soffice -env:UserInstallation="file://$lavoro/profilo" --headless --convert-to "$filtro" --outdir "$lavoro/calc" \
        "$lavoro/esportato.xlsx" >/dev/null
done
for file in "$lavoro/calc"/*; do cp "$file" "$qui/calc.${file##*.}"; done
ssconvert "$lavoro/esportato.xlsx" "$qui/gnumeric.xlsx" 2>/dev/null
soffice -env:UserInstallation="file://$lavoro/profilo" --headless --convert-to "xls:MS Excel 97" --outdir "$lavoro/calc" \
    "$qui/template.fods" >/dev/null
cp "$lavoro/calc/template.xls" "$qui/"
