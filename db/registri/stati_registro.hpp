#pragma once
// The life of a register's item: open → in progress → closed → verified, with
// a close straight from open and a reopen from any other state. Each step is
// one guarded UPDATE, so the state it leaves cannot change in between.
#include <cstdint>
#include <optional>

#include "db/core/connessione.hpp"
#include "db/registri/registro.hpp"

namespace orvanta {

void registro_avvia(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id);
void registro_chiudi(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id);
/// Reserved to supervisors and plan coordinators; the acting user is checked
/// before the item is looked at, and recorded as its verifier.
void registro_verifica(Connessione& conn, const Registro& r, int64_t progetto_id, std::optional<int64_t> attore_id,
                       int64_t id);
/// Back to open, the closure and the verification cleared.
void registro_riapri(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id);

}  // namespace orvanta
