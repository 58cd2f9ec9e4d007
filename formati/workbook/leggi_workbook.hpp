#pragma once
// Reading an analysis workbook file back into the dataset: our export or a
// copy of the template filled in by hand. Sheets, headers and parameter
// labels are found by their matching key, not by position; what is missing
// becomes a finding or an absent value, never a refusal.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formati/fogli/celle.hpp"
#include "formati/workbook/dati_workbook.hpp"

namespace orvanta {

/// A header row and its columns by matching key (the leftmost of equal keys).
struct Intestazione {
    std::size_t riga = 0;
    std::size_t colonna_chiave = 0;  // the column of the label that found it
    std::unordered_map<std::string, std::size_t> colonne;
};

/// The first row, top to bottom, holding a number or non-blank text whose
/// matching key equals the label's.
std::optional<Intestazione> trova_riga_intestazione(const GrigliaSparsa& griglia, std::string_view etichetta);

/// The column of a header name.
std::optional<std::size_t> trova_indice_colonna(const Intestazione& intestazione, std::string_view nome);

/// XL_MISSING_COLUMN for each expected column missing from the header, in
/// list order.
void mappa_intestazioni(const Intestazione& intestazione, std::string_view foglio,
                        std::initializer_list<std::string_view> attese, Json& avvisi);

/// The workbook at `percorso` as a dataset with the reader's findings;
/// only the five sheets it reads are loaded. Fails with "file non leggibile
/// come Excel (protetto da password, corrotto o non .xlsx): {}" and with
/// "nessun foglio riconosciuto: non sembra un workbook Brevalto".
DatiWorkbook leggi_workbook(const std::string& percorso);

}  // namespace orvanta
