#pragma once
// A whole command through the dispatcher (open, body, answer text) at every
// iteration, with the statements each call runs, the opener's included, as
// the counter "query": the figure that shows a read does not grow its
// statements with the project.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace orvanta::bench {

/// The first failure ends the benchmark with the command's error text.
void misura_comando(benchmark::State& stato, const char* comando, const std::string& argomenti);

/// A command that writes a new file at every call: `argomenti` gives the body
/// for a destination that does not exist yet (named with `estensione` in a
/// scratch folder), and the file is removed outside the timing.
void misura_comando_su_file_nuovo(benchmark::State& stato, const char* comando, const std::string& estensione,
                                  const std::function<std::string(const std::string& destinazione)>& argomenti);

}  // namespace orvanta::bench
