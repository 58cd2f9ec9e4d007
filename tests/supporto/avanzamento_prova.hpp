#pragma once
// Progress proposals recorded through the real command.
#include <cstdint>
#include <string>

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/progetto_prova.hpp"

namespace orvanta::test {

/// Records a proposal of `pct` percent for task `uid`; `altri` adds the
/// other arguments. Its id.
inline int64_t proponi(const ProgettoProva& p, const std::string& uid, double pct, Json altri = Json::object()) {
    altri["uid"] = uid;
    altri["pct"] = pct;
    return esito_ok("registra_avanzamento", p.argomenti(altri)).get<int64_t>();
}

}  // namespace orvanta::test
