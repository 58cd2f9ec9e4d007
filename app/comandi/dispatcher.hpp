#pragma once
// The command frame: one call in, exactly one answer out.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/comandi/corpo_json.hpp"
#include "db/core/json.hpp"
#include "db/core/scrittore_json.hpp"

namespace orvanta {

struct EsitoComando {
    bool riuscito = false;
    Json valore;          // the result, when riuscito
    std::string errore;   // the error text otherwise
    std::string scritto;  // instead of valore, the result's JSON text when its command wrote it itself
                          // (with a consegna, the part of it not handed over)
};

/// Runs the command `nome` on the argument body; nullopt when `nome` is not
/// one of the application's commands. Never throws. `corpo_binario` marks a
/// call that carried raw bytes, which no command accepts. An error text is
/// valid UTF-8, without control characters and at most kErroreMassimo
/// characters long, whatever the failure quoted. With `consegna`, a read
/// that writes its result as text hands most of it over while it writes
/// (see ContestoComando); a failure after that leaves what was handed over.
std::optional<EsitoComando> smista_comando(std::string_view nome, const Json& corpo, bool corpo_binario = false,
                                           const ConsegnaJson& consegna = {});

inline constexpr std::size_t kErroreMassimo = 1000;

/// What every transport answers: smista_comando on the body leggi_corpo
/// reads from `corpo_json`, with an unknown name answered "Command {} not
/// found" and a body that cannot be read answered with what is wrong with it.
EsitoComando chiama_comando(std::string_view nome, std::string_view corpo_json, const ConsegnaJson& consegna = {});

/// The result of `corpo`, or the text of whatever it threw: the one place a
/// failure becomes an error text. Never throws.
EsitoComando esito_di(const std::function<Json()>& corpo);

/// The failure of a call whose name is not a command.
EsitoComando comando_sconosciuto(std::string_view nome);

/// The answer's text as every transport sends it: {"ok":true,"valore":…} or
/// {"ok":false,"errore":"…"}. Never throws: a stored text that is not UTF-8
/// is written with U+FFFD, and an answer that cannot be written at all
/// becomes an internal error. A result written as text is taken over and
/// the envelope written around it in place.
std::string testo_risposta(EsitoComando esito);

/// The result's JSON text alone, as orvanta-cmd prints it; a result
/// written as text is taken over as it is.
std::string testo_valore(EsitoComando esito);

}  // namespace orvanta
