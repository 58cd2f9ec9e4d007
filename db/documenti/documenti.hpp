#pragma once
// The documents register: a project's controlled documents, written in
// markdown and stored with all they need to print the same on any copy
// (title block, header, footer, signature rows and logo).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"

namespace orvanta {

struct Firma {
    std::string role;
    std::string name;
    std::string date;  // free text, never read as a date
};

/// A document's data as the page sends and loads it.
struct DatiDocumento {
    std::string title;
    std::optional<std::string> doc_code;
    std::string revision;
    std::string category;
    std::string state = "draft";
    std::string body_md;
    std::string header_text;
    std::string footer_text;
    std::vector<Firma> signatures;
    std::string signatures_position = "end";
    std::optional<std::string> logo_data_url;
    bool show_logo = true;
    std::optional<std::string> template_key;
};

/// The record argument `dati` as read by the argument reader (absent fields
/// null, signature rows as objects) with the register's defaults filled.
DatiDocumento dati_documento_da_json(const Json& dati);

/// Checks and normalises `dati` in place; the first failing check throws
/// ErroreComando with its message. A logo equal to `logo_memorizzato`, the
/// one the document already holds, is kept unchecked: documents stored
/// before logos were checked by their bytes keep what they have.
void normalizza_dati_documento(DatiDocumento& dati, const std::optional<std::string>& logo_memorizzato = std::nullopt);

/// Normalises and inserts a new document, noting it in the change journal;
/// its id.
int64_t inserisci_documento(Connessione& conn, int64_t progetto_id, DatiDocumento dati,
                            std::optional<int64_t> creatore_id,
                            const std::optional<std::string>& logo_memorizzato = std::nullopt);

/// One whole document, keys in the order the page saves them back.
Json carica_documento(Connessione& conn, int64_t progetto_id, int64_t id);

/// Every document of the project, its list columns only, the most recently
/// saved first.
Json elenco_documenti(Connessione& conn, int64_t progetto_id);

void salva_documento(Connessione& conn, int64_t progetto_id, int64_t id, DatiDocumento dati);

/// A draft copy titled "{} (copy)" with everything else of the original; its id.
int64_t duplica_documento(Connessione& conn, int64_t progetto_id, int64_t id, std::optional<int64_t> creatore_id);

void elimina_documento(Connessione& conn, int64_t progetto_id, int64_t id);

}  // namespace orvanta
