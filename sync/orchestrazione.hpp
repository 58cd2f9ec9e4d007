#pragma once
// Preparing the local pending commits as a package and pushing it to the hub.
#include <cstdint>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "sync/package.hpp"

namespace orvanta {

/// Every pending commit in local sequence order, its row's global identity
/// looked up and its images translated to global identities. Writes nothing.
Package prepara_package(Connessione& conn, std::optional<int64_t> base, std::optional<std::string> mittente);

/// Marks the pending commits up to `ultimo_seq` as sent in `package_uid`.
void segna_commit_inviati(Connessione& conn, const std::string& package_uid, int64_t ultimo_seq);

/// Completes the pushes of this file whose answer was lost: a package
/// recorded as sent but not yet as accepted, found in the hub's applied/,
/// has its commits marked pushed and its revision taken as known. Answers
/// the highest revision so completed.
std::optional<int64_t> completa_push_in_sospeso(Connessione& conn, const std::string& cartella);

struct EsitoPush {
    bool inviato = false;
    std::optional<int64_t> nuova_revisione;
};

Json in_json(const EsitoPush& esito);

/// Packs the pending commits, signs them, writes the package into the hub
/// folder and has the hub accept it, then records the acceptance locally.
EsitoPush sync_push(const std::string& percorso);

}  // namespace orvanta
