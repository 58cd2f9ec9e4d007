#pragma once
// The punch list and the open points: two registers of things to close before
// a project, or a phase of it, is handed over. They share columns, links,
// life states and rules; a register states only what sets it apart, its
// classification (severity with a free category, or priority) and its names.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

struct Registro {
    std::string_view tabella;         // also the entity noted in the change journal
    std::string_view colonna_classe;  // the column and list key of the classification
    std::string_view nome_classe;     // as the refusal of a wrong classification names it
    std::span<const std::string_view> classi;  // allowed values, in the order messages list them
    bool con_categoria;
    std::string_view nome_voce;  // the words that open the not-found messages
};

extern const Registro kPunchList;
extern const Registro kOpenPoint;

/// What creating or editing an item sends; absent links and date mean none.
struct DatiVoce {
    std::string descrizione;
    std::optional<std::string> task_uid;
    std::optional<std::string> categoria;  // ignored by a register without categories
    std::string classe;
    std::optional<std::string> owner_uid;
    std::optional<std::string> scadenza;
};

/// Every item of the project, newest first, whatever its state, with its task,
/// owner, creator and verifier resolved to names.
Json registro_elenco(Connessione& conn, const Registro& r, int64_t progetto_id);

/// The new item's id. It starts `open`; `attore_id` is recorded as its creator.
int64_t registro_crea(Connessione& conn, const Registro& r, int64_t progetto_id, std::optional<int64_t> attore_id,
                      const DatiVoce& dati);

/// Replaces the item's description, links, classification and due date; an
/// absent optional value clears its column. The state is never touched.
void registro_modifica(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id, const DatiVoce& dati);

/// An item can be deleted in any state.
void registro_elimina(Connessione& conn, const Registro& r, int64_t progetto_id, int64_t id);

}  // namespace orvanta
