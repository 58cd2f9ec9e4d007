// The package reader on any text: it answers a package or refuses with a
// message, and a package it accepts, written again as a push writes it,
// reads back to the same canonical text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/core/errore.hpp"
#include "fuzz/verifica.hpp"
#include "sync/package.hpp"

using orvanta::fuzz::verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    orvanta::PackageFirmato letto;
    try {
        letto = orvanta::leggi_package_firmato(testo);
    } catch (const orvanta::ErroreComando& e) {
        verifica(e.what()[0] != '\0', "un rifiuto ha un messaggio");
        return 0;
    }
    const orvanta::PackageFirmato riletto = orvanta::leggi_package_firmato(orvanta::testo_file_package(letto));
    verifica(orvanta::serializza_package(riletto.package) == orvanta::serializza_package(letto.package),
             "un package riscritto si rilegge uguale");
    verifica(riletto.content_hash == letto.content_hash && riletto.signature == letto.signature,
             "hash e firma riscritti si rileggono uguali");
    return 0;
}
