#pragma once
// A generated plan as spreadsheet programs save the planners' table exports:
// an Italian CSV (";" between fields, decimal commas, thousands points, Italian
// link types) and an English xlsx workbook with a title above the header and
// typed cells (dates, booleans, percentages, amounts).
#include <string>

namespace orvanta::bench {

/// Writes the plan of the project file `progetto` to `csv`, a new file.
void scrivi_piano_csv(const std::string& progetto, const std::string& csv);

/// Writes the plan of the project file `progetto` to `xlsx`, a new file.
void scrivi_piano_xlsx(const std::string& progetto, const std::string& xlsx);

}  // namespace orvanta::bench
