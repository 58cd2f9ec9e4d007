#pragma once
// The xlsx targets' inputs: the package's parts separated by NUL bytes,
// which XML never contains, zipped into a package in memory, so that the
// fuzzing reaches the XML readers instead of stopping at the archive's
// checksums.
#include <zip.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/verifica.hpp"

namespace orvanta::fuzz {

struct Parte {
    const char* nome;
    const char* predefinita;  // a plain valid part
};

/// The input cut at its NUL bytes into the parts, in order; a part the
/// input leaves out takes its default, and so do all when there is no input.
inline std::vector<std::string> parti_dell_input(std::string_view dati, const std::vector<Parte>& parti) {
    std::vector<std::string> testi;
    for (const auto& p : parti) {
        if (dati.data() == nullptr) {
            testi.emplace_back(p.predefinita);
            continue;
        }
        const auto nul = dati.find('\0');
        testi.emplace_back(dati.substr(0, nul));
        dati = nul == std::string_view::npos ? std::string_view() : dati.substr(nul + 1);
    }
    return testi;
}

/// The package of those parts, as the bytes of an xlsx file.
inline std::string pacchetto_xlsx(const std::vector<Parte>& parti, const std::vector<std::string>& testi) {
    zip_error_t errore;
    zip_error_init(&errore);
    zip_source_t* archivio = zip_source_buffer_create(nullptr, 0, 0, &errore);
    verifica(archivio != nullptr, "archivio in memoria");
    zip_source_keep(archivio);
    zip_t* zip = zip_open_from_source(archivio, ZIP_TRUNCATE, &errore);
    verifica(zip != nullptr, "archivio aperto");
    for (std::size_t i = 0; i < parti.size(); ++i) {
        zip_source_t* parte = zip_source_buffer(zip, testi[i].data(), testi[i].size(), 0);
        verifica(parte && zip_file_add(zip, parti[i].nome, parte, 0) >= 0, "parte aggiunta");
    }
    verifica(zip_close(zip) == 0, "archivio chiuso");
    zip_stat_t info;
    verifica(zip_source_stat(archivio, &info) == 0 && zip_source_open(archivio) == 0, "archivio riletto");
    std::string byte(static_cast<std::size_t>(info.size), '\0');
    verifica(zip_source_read(archivio, byte.data(), info.size) == static_cast<zip_int64_t>(info.size), "archivio letto");
    zip_source_close(archivio);
    zip_source_free(archivio);
    zip_error_fini(&errore);
    return byte;
}

}  // namespace orvanta::fuzz
