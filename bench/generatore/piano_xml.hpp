#pragma once
// A generated plan as a desktop planner would save it in MS Project XML:
// the project's own summary row, summaries with WBS codes, links of every
// type with lags, rated work, material and cost resources, assignments,
// progress up to a status date, and the baselines, extended attributes and
// placeholder rows that real files carry and readers skip.
#include <string>

namespace orvanta::bench {

/// Writes the plan of the project file `progetto` to `xml`, a new file.
void scrivi_piano_xml(const std::string& progetto, const std::string& xml);

}  // namespace orvanta::bench
