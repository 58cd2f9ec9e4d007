#pragma once
// The generator's plan with every row of every synchronised table noted, and
// the same plan after its version, every noted row committed: built once
// per size and shared by the benchmarks of versions, packages and pushes.
#include <string>

namespace orvanta::bench {

/// A file in the benchmarks' temporary folder, removed when the process ends.
std::string percorso_temporaneo(const std::string& nome);

const std::string& piano_annotato(int task);
const std::string& piano_versionato(int task);

}  // namespace orvanta::bench
