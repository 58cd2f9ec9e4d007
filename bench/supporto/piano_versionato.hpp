#pragma once
// The generator's plan with every row of every synchronised table noted, and
// the same plan after its version, every noted row and every task's links
// committed: built once per size and shared by the benchmarks of versions,
// packages and pushes.
#include <string>

namespace orvanta::bench {

/// A file in the benchmarks' temporary folder, removed when the process ends.
std::string percorso_temporaneo(const std::string& nome);

const std::string& piano_annotato(int task);
const std::string& piano_versionato(int task);

/// A hub database of the plan's lineage without its synchronised rows (nor
/// the local rows that hang on them), as a hub made before the plan was
/// imported holds it. Users stay: every file seeds an administrator into an
/// empty user table.
const std::string& hub_vuoto(int task);

}  // namespace orvanta::bench
