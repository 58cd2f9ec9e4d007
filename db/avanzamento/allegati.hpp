#pragma once
// Files attached to a progress proposal as evidence, stored whole inside the
// project database so the project stays one file that can be moved.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/core/connessione.hpp"

namespace orvanta {

/// The content type of a file by the text after the last "." of its name
/// (the whole name without one), case ignored; nullopt when not known.
std::optional<std::string_view> tipo_mime_da_estensione(std::string_view nome_file);

/// The JSON list of `AllegatoVoce` {id, nomeFile, mime, dimensione,
/// caricatoIl} of proposal `voce_id` in attaching order, never the content.
std::string allegati_elenco(Connessione& conn, int64_t voce_id);

/// Stores the whole regular file at `percorso_file` as an attachment of
/// proposal `voce_id`; the new attachment's id.
int64_t allegato_aggiungi(Connessione& conn, int64_t voce_id, const std::string& percorso_file);

/// Writes attachment `allegato_id` to `destinazione`; a file there is
/// replaced, only once the new one is whole, when `sostituisci` allows it,
/// and never when it is the open project itself.
void allegato_salva(Connessione& conn, int64_t allegato_id, const std::string& destinazione, bool sostituisci);

void allegato_rimuovi(Connessione& conn, int64_t allegato_id);

}  // namespace orvanta
