// Reading plans of 10,000 and 20,000 tasks written by the plan generator as
// MS Project XML, Italian CSV and xlsx files: leggi_piano as a whole (file
// read, digest, reader, cost-scale rule) against the floor any reader of the
// same file can reach: a bare pass of libxml2's pull reader over the XML, a
// bare split of the CSV into fields, and the xlsx sheet inflated by libzip
// then passed through the pull reader bare.
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <zip.h>

#include <map>
#include <memory>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_tabellare.hpp"
#include "bench/generatore/piano_xml.hpp"
#include "formati/piani/leggi_piano.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace {

using namespace orvanta;

enum class Formato { xml, csv, xlsx };

struct FilePiano {
    std::string percorso;
    std::string dati;
};

struct PianoGenerato {
    orvanta::test::CartellaTemporanea cartella;
    std::string progetto;
    std::map<Formato, FilePiano> file;
};

// Each size is generated once per run of the benchmark binary, each format
// written from it when first asked for.
const FilePiano& file_piano(int task, Formato formato) {
    static std::map<int, std::unique_ptr<PianoGenerato>> pronti;
    auto& p = pronti[task];
    if (!p) {
        p = std::make_unique<PianoGenerato>();
        p->progetto = p->cartella.percorso("piano.orvanta");
        orvanta::bench::genera_piano(p->progetto, {task, orvanta::bench::FormaRete::Strati, 42});
    }
    auto [it, nuovo] = p->file.try_emplace(formato);
    if (nuovo) {
        auto& f = it->second;
        switch (formato) {
            case Formato::xml:
                f.percorso = p->cartella.percorso("piano.xml");
                orvanta::bench::scrivi_piano_xml(p->progetto, f.percorso);
                break;
            case Formato::csv:
                f.percorso = p->cartella.percorso("piano.csv");
                orvanta::bench::scrivi_piano_csv(p->progetto, f.percorso);
                break;
            case Formato::xlsx:
                f.percorso = p->cartella.percorso("piano.xlsx");
                orvanta::bench::scrivi_piano_xlsx(p->progetto, f.percorso);
                break;
        }
        f.dati = leggi_file_piano(f.percorso);
    }
    return it->second;
}

void misura_leggi_piano(benchmark::State& stato, Formato formato) {
    const auto& f = file_piano(static_cast<int>(stato.range(0)), formato);
    std::size_t task = 0;
    for (auto _ : stato) {
        const auto piano = leggi_piano(f.percorso);
        task = piano.task.size();
        benchmark::DoNotOptimize(piano.hash_file.data());
    }
    stato.SetBytesProcessed(static_cast<int64_t>(stato.iterations() * f.dati.size()));
    stato.counters["task"] = static_cast<double>(task);
    stato.counters["MB"] = static_cast<double>(f.dati.size()) / 1e6;
}

// Every node read, with the name and value a reader looks at.
std::size_t passa_xml(xmlTextReaderPtr r) {
    std::size_t nodi = 0;
    while (xmlTextReaderRead(r) == 1) {
        benchmark::DoNotOptimize(xmlTextReaderConstName(r));
        benchmark::DoNotOptimize(xmlTextReaderConstValue(r));
        ++nodi;
    }
    xmlFreeTextReader(r);
    return nodi;
}

void BM_leggi_piano_xml(benchmark::State& stato) { misura_leggi_piano(stato, Formato::xml); }
BENCHMARK(BM_leggi_piano_xml)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_lettore_xml_nudo(benchmark::State& stato) {
    const auto& f = file_piano(static_cast<int>(stato.range(0)), Formato::xml);
    for (auto _ : stato) {
        benchmark::DoNotOptimize(passa_xml(xmlReaderForMemory(f.dati.data(), static_cast<int>(f.dati.size()), nullptr,
                                                              "UTF-8", XML_PARSE_NONET | XML_PARSE_IGNORE_ENC)));
    }
    stato.SetBytesProcessed(static_cast<int64_t>(stato.iterations() * f.dati.size()));
}
BENCHMARK(BM_lettore_xml_nudo)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_leggi_piano_csv(benchmark::State& stato) { misura_leggi_piano(stato, Formato::csv); }
BENCHMARK(BM_leggi_piano_csv)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// The file read and cut at every ";" and line end into fields, each field
// looked at once: no quotes, no decoding, no values.
void BM_divisione_csv_nuda(benchmark::State& stato) {
    const auto& f = file_piano(static_cast<int>(stato.range(0)), Formato::csv);
    for (auto _ : stato) {
        const std::string dati = leggi_file_piano(f.percorso);
        std::string_view resto = dati;
        std::size_t campi = 0;
        while (!resto.empty()) {
            const auto fine = resto.find_first_of(";\r\n");
            benchmark::DoNotOptimize(resto.substr(0, fine).data());
            ++campi;
            resto = fine == std::string_view::npos ? std::string_view() : resto.substr(fine + 1);
        }
        benchmark::DoNotOptimize(campi);
    }
    stato.SetBytesProcessed(static_cast<int64_t>(stato.iterations() * f.dati.size()));
}
BENCHMARK(BM_divisione_csv_nuda)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

void BM_leggi_piano_xlsx(benchmark::State& stato) { misura_leggi_piano(stato, Formato::xlsx); }
BENCHMARK(BM_leggi_piano_xlsx)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// The sheet and the shared strings inflated whole by libzip, then each read
// by a bare pass of the pull reader.
void BM_xlsx_nudo(benchmark::State& stato) {
    const auto& f = file_piano(static_cast<int>(stato.range(0)), Formato::xlsx);
    for (auto _ : stato) {
        zip_t* zip = zip_open(f.percorso.c_str(), ZIP_RDONLY, nullptr);
        for (const char* parte : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
            zip_stat_t info;
            zip_stat(zip, parte, 0, &info);
            std::string xml(info.size, '\0');
            zip_file_t* file = zip_fopen(zip, parte, 0);
            zip_fread(file, xml.data(), info.size);
            zip_fclose(file);
            benchmark::DoNotOptimize(passa_xml(xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr,
                                                                  "UTF-8", XML_PARSE_NONET | XML_PARSE_IGNORE_ENC)));
        }
        zip_discard(zip);
    }
    stato.SetBytesProcessed(static_cast<int64_t>(stato.iterations() * f.dati.size()));
}
BENCHMARK(BM_xlsx_nudo)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
