// Reading MS Project XML plans of 10,000 and 20,000 tasks written by the plan
// generator: leggi_piano as a whole (file read, digest, reader, cost-scale
// rule) against a bare pass of libxml2's pull reader over the same bytes,
// which is the floor any reader on it can reach.
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <map>
#include <memory>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_xml.hpp"
#include "db/import/leggi_piano.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace {

using namespace orvanta;

struct PianoXml {
    orvanta::test::CartellaTemporanea cartella;
    std::string percorso;
    std::string dati;
};

// Each size is generated once per run of the benchmark binary.
const PianoXml& piano_xml(int task) {
    static std::map<int, std::unique_ptr<PianoXml>> pronti;
    auto& p = pronti[task];
    if (!p) {
        p = std::make_unique<PianoXml>();
        const auto progetto = p->cartella.percorso("piano.orvanta");
        orvanta::bench::genera_piano(progetto, {task, orvanta::bench::FormaRete::Strati, 42});
        p->percorso = p->cartella.percorso("piano.xml");
        orvanta::bench::scrivi_piano_xml(progetto, p->percorso);
        p->dati = leggi_file_piano(p->percorso);
    }
    return *p;
}

void BM_leggi_piano_xml(benchmark::State& stato) {
    const auto& p = piano_xml(static_cast<int>(stato.range(0)));
    std::size_t task = 0;
    for (auto _ : stato) {
        const auto piano = leggi_piano(p.percorso);
        task = piano.task.size();
        benchmark::DoNotOptimize(piano.hash_file.data());
    }
    stato.SetBytesProcessed(static_cast<int64_t>(stato.iterations() * p.dati.size()));
    stato.counters["task"] = static_cast<double>(task);
    stato.counters["MB"] = static_cast<double>(p.dati.size()) / 1e6;
}
BENCHMARK(BM_leggi_piano_xml)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Every node read, with the name and value a reader looks at.
void BM_lettore_xml_nudo(benchmark::State& stato) {
    const auto& p = piano_xml(static_cast<int>(stato.range(0)));
    for (auto _ : stato) {
        xmlTextReaderPtr r = xmlReaderForMemory(p.dati.data(), static_cast<int>(p.dati.size()), nullptr, "UTF-8",
                                                XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
        std::size_t nodi = 0;
        while (xmlTextReaderRead(r) == 1) {
            benchmark::DoNotOptimize(xmlTextReaderConstName(r));
            benchmark::DoNotOptimize(xmlTextReaderConstValue(r));
            ++nodi;
        }
        xmlFreeTextReader(r);
        benchmark::DoNotOptimize(nodi);
    }
    stato.SetBytesProcessed(static_cast<int64_t>(stato.iterations() * p.dati.size()));
}
BENCHMARK(BM_lettore_xml_nudo)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
