#pragma once
// A whole command through the dispatcher (open, body, answer text) at every
// iteration, with the statements each call runs, the opener's included, as
// the counter "query": the figure that shows a read does not grow its
// statements with the project.
#include <benchmark/benchmark.h>

#include <string>

namespace orvanta::bench {

/// The first failure ends the benchmark with the command's error text.
void misura_comando(benchmark::State& stato, const char* comando, const std::string& argomenti);

}  // namespace orvanta::bench
