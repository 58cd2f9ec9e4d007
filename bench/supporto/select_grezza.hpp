#pragma once
// The floor of a read: the same rows in the same order, turned into JSON by
// SQLite itself in one statement, prepared and run at every iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "db/core/connessione.hpp"

namespace orvanta::bench {

template <typename... A>
void misura_select_grezza(benchmark::State& stato, Connessione& conn, const std::string& sql, const A&... valori) {
    for (auto _ : stato) {
        auto st = conn.prepara(sql);
        st.lega_tutti(valori...);
        st.passo();
        benchmark::DoNotOptimize(st.testo(0));
    }
}

}  // namespace orvanta::bench
