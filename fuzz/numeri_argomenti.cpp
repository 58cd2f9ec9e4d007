// The back end reads no number written as text: numbers reach it as JSON
// numbers in a command's arguments. This target reads the text of one such
// number through the transports' intake and every numeric argument kind,
// then through the amount check, and holds each to what it promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/comandi/argomenti.hpp"
#include "app/comandi/dispatcher.hpp"
#include "db/core/errore.hpp"
#include "db/core/importo.hpp"
#include "fuzz/verifica.hpp"

namespace {

using orvanta::Json;
using orvanta::TipoArgomento;
using orvanta::fuzz::verifica;

// The body's `importo` read as one argument of kind `tipo`; nothing when refused.
std::optional<orvanta::Argomenti> leggi(TipoArgomento tipo, const Json& corpo) {
    try {
        return orvanta::leggi_argomenti("fuzz_numeri", {{"importo", tipo}}, corpo);
    } catch (const orvanta::ErroreComando&) {
        return std::nullopt;
    }
}

bool intero_i64(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max();
    return v.is_number_integer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string testo = "{\"importo\":" + std::string(reinterpret_cast<const char*>(dati), n) + "}";
    Json corpo;
    try {
        corpo = orvanta::leggi_corpo(testo);
    } catch (const orvanta::ErroreComando&) {
        return 0;
    }
    if (!corpo.is_object() || !corpo.contains("importo")) return 0;
    const Json& v = corpo["importo"];

    const auto numero = leggi(TipoArgomento::Numero, corpo);
    verifica(numero.has_value() == v.is_number(), "ogni numero JSON, e solo quello, è un f64");
    if (numero) {
        const double letto = numero->numero("importo");
        verifica(letto == v.get<double>(), "f64 fedele");
        bool accettato = true;
        try {
            orvanta::controlla_importo_non_negativo(letto, "l'importo");
        } catch (const orvanta::ErroreComando&) {
            accettato = false;
        }
        verifica(accettato == (std::isfinite(letto) && letto >= 0), "importo accettato se finito e non negativo");
    }
    const auto numero_opz = leggi(TipoArgomento::NumeroOpz, corpo);
    verifica(numero_opz.has_value() == (v.is_number() || v.is_null()), "f64 facoltativo");
    if (numero_opz) numero_opz->numero_opz("importo");

    const auto intero = leggi(TipoArgomento::Intero, corpo);
    verifica(intero.has_value() == intero_i64(v), "ogni intero JSON entro i64, e solo quello, è un i64");
    if (intero) verifica(Json(intero->intero("importo")) == v, "i64 fedele");

    const auto indice = leggi(TipoArgomento::IndiceOpz, corpo);
    verifica(indice.has_value() == (v.is_null() || (intero_i64(v) && v >= 0)), "indice nullo o non negativo");
    if (indice) {
        const auto letto = indice->intero_opz("importo");
        verifica(!letto || *letto >= 0, "indice letto non negativo");
    }

    if (const auto lista = leggi(TipoArgomento::ListaInteri, corpo)) lista->lista_interi("importo");
    return 0;
}
