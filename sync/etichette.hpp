#pragma once
// How users know a synchronised row: a task by its key and name, a WBS node
// by its code and name, a card by its board, column and name, a punch item
// by its description, an assignment by its task and resource … A row that
// refers to another is named through it, wherever that one is: among the
// rows arriving, or already in this database.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "db/core/connessione.hpp"
#include "sync/json_rigoroso.hpp"

namespace orvanta {

class EtichetteRighe {
public:
    /// `arrivata` answers the latest image of an arriving row, by table and
    /// global identity, or nothing when no arriving row carries one.
    using ImmagineArrivata = std::function<const JsonLibero*(const std::string&, const std::string&)>;

    EtichetteRighe(Connessione& conn, ImmagineArrivata arrivata);

    /// The name of a row from its image, whose references are global
    /// identities (an arriving row) or local ids (a row of this database).
    std::string di(const std::string& entita, const JsonLibero& immagine);

    /// The name of a row of this database, by its global identity; empty
    /// when the row is not here.
    std::string locale(const std::string& entita, const std::string& global_uid);

private:
    std::string riferita(const std::string& entita, const std::string& colonna, const JsonLibero& immagine);

    Connessione& conn_;
    ImmagineArrivata arrivata_;
    std::map<std::pair<std::string, std::string>, std::string> per_identita_;
    std::map<std::pair<std::string, int64_t>, std::string> per_id_;
};

}  // namespace orvanta
