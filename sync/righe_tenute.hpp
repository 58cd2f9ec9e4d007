#pragma once
// A row this copy keeps against a deletion from elsewhere: the hub and the
// other copies deleted with it, or detached, every row that refers to it.
// Here those rows stay as they are; the row and they are committed again
// whole, so everyone gets them back as this copy holds them.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/core/connessione.hpp"
#include "sync/orchestrazione.hpp"

namespace orvanta {

/// A row that a deletion takes with it: deleted by the schema together with
/// the row it hangs on, or left with its reference to it cleared.
struct RigaAppesa {
    std::string entita;
    int64_t rowid = 0;
    bool eliminata = false;  // false: `colonna` is cleared
    std::string colonna;
    std::string riferita;  // the row the reference names: table and local id
    int64_t riferito = 0;
};

/// What deleting the row here would take with it, row after row as the
/// schema's delete rules reach them: the rows deleted with it, those deleted
/// with them, and the references to any of them it would clear. Writes nothing.
std::vector<RigaAppesa> righe_appese(Connessione& conn, const std::string& entita, int64_t rowid);

/// A row kept here over an incoming deletion, and the packages of the pull
/// that delete it.
struct RigaTenuta {
    ChiaveRiga riga;
    std::set<std::size_t> pacchetti;
};

/// The rows of `tenute` that `entranti` delete, with the packages that
/// delete each, in the order of their first deletion.
std::vector<RigaTenuta> righe_tenute(const std::vector<RigaPackage>& entranti,
                                     const std::unordered_set<ChiaveRiga, HashChiaveRiga>& tenute);

/// For each conflict between a deletion and a change, the rows that come
/// back with the row when the change is kept, counted by table. Deleted
/// there and kept here: what the packages that delete it took with it, held
/// here or brought by an earlier package of the pull. Deleted here and taken
/// from elsewhere: what this copy's pending deletion took with it. Answers,
/// for each row that an incoming deletion takes with a row kept here, the
/// row it goes with: it follows the side chosen for that row.
std::unordered_map<ChiaveRiga, ChiaveRiga, HashChiaveRiga> conta_righe_che_tornano(
    Connessione& conn, std::vector<Conflitto>& conflitti, const std::vector<RigaPackage>& entranti);

/// Inside the pull's transaction, before the incoming rows are written:
/// what the packages that delete a kept row took with it (the rows deleted
/// with it and the references to them cleared), whether held here or
/// brought by an earlier package of the pull, stays as it was. Their
/// deletions leave `entranti`, and their images in those packages keep the
/// references. The rows in `cedute`, whose local side was given up, are
/// left to the incoming rows. Answers the rows whose deletions left: the
/// hub lost them, this copy holds them.
std::vector<ChiaveRiga> risparmia_righe_appese(Connessione& conn, const std::vector<RigaTenuta>& tenute,
                                               std::vector<RigaPackage>& entranti,
                                               const std::unordered_set<ChiaveRiga, HashChiaveRiga>& cedute);

/// Inside the pull's transaction, after the incoming rows are written: the
/// rows the hub lost and this copy keeps, those still held, go to it whole,
/// with the rows its deletions took along and the references they cleared.
void ricommetti_righe_collegate(Connessione& conn, const std::vector<ChiaveRiga>& righe);

/// The rows this copy's pending deletions of the rows in `riprese` took
/// with them, by identity, less those `entranti` delete: taken back from
/// elsewhere, they come back with them, following the side chosen for them.
std::unordered_set<ChiaveRiga, HashChiaveRiga> righe_eliminate_con(Connessione& conn,
                                                                   const std::vector<ChiaveRiga>& riprese,
                                                                   const std::vector<RigaPackage>& entranti);

/// Inside the pull's transaction: every row still held elsewhere that names
/// the row by a reference its deletion clears is committed with only that
/// reference changed, so the hub sets it again.
void ricommetti_riferimenti_a(Connessione& conn, const std::string& entita, int64_t rowid);

/// A row deleted here and taken back from elsewhere, inside the pull's
/// transaction after the incoming rows are written: the rows this copy's
/// deletion took with it come back as they were, from the images of its own
/// deletions not yet pushed, which go; the references it cleared to any of
/// them are set again and committed, so the next push changes nothing of it.
/// A row that `entranti` delete stays deleted: the hub lost it as well; one
/// they change comes back as they leave it.
void rimetti_righe_eliminate_con(Connessione& conn, const ChiaveRiga& riga, const std::vector<RigaPackage>& entranti);

}  // namespace orvanta
