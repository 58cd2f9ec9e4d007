#pragma once
// Preparing the local pending commits as a package and pushing it to the
// hub; listing the hub's newer packages, finding where they meet the local
// pending commits, previewing and applying a pull.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/json.hpp"
#include "sync/json_rigoroso.hpp"
#include "sync/package.hpp"

namespace orvanta {

/// Every pending commit in local sequence order, its row's global identity
/// looked up and its images translated to global identities. Writes nothing.
Package prepara_package(Connessione& conn, std::optional<int64_t> base, std::optional<std::string> mittente);

/// For the hub: the deletion of a row this copy never held (local id 0)
/// goes out by its identity alone, which tells the others so; this copy
/// keeps the image it arrived with, to put the row back from.
void solo_identita_se_mai_tenuta(Package& package);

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

/// A pending commit that a listed package already carries row for row, as
/// every pending commit before it: a copy of the project file taken before
/// its pending commits were pushed holds them too, and the hub has them
/// from the file they were made in.
struct CommitGiaSullHub {
    std::size_t pacchetto;  // index into `pacchetti`
    int64_t local_seq;
};

/// The hub's packages above this file's known revision, checked and in
/// revision order (their rows moved, in that order, to `righe_entranti`),
/// beside the file's own pending commits in package form. The rows of the
/// pending commits already on the hub are on neither side: this file holds
/// them as its own.
struct ElencoPull {
    std::vector<std::pair<int64_t, PackageFirmato>> pacchetti;
    std::vector<RigaPackage> righe_locali;    // without those already on the hub
    std::vector<RigaPackage> righe_entranti;  // without the rows carrying those
    /// The revision the list stops before: applied/ lacks it while the hub
    /// has a later one.
    std::optional<int64_t> revisione_mancante;
    std::vector<CommitGiaSullHub> gia_sull_hub;
};

/// Reads `<cartella>/applied` from the known revision on, up to the first
/// missing revision. One bad file there fails the whole listing with its
/// name, and so do a package already applied under another revision and a
/// file whose name says another revision or identity than its content. A
/// folder whose hub belongs to another project is refused first. Writes
/// nothing. When the missing revision is the first one to take, the
/// listing fails with what is missing and what to do.
ElencoPull elenca_package_hub(Connessione& conn, const std::string& cartella);

/// Inside the pull's transaction: the pending commits the listing found on
/// the hub are recorded as pushed in the packages that carry them, so that
/// they are neither conflicts nor sent again.
void segna_commit_gia_sull_hub(Connessione& conn, const ElencoPull& elenco);

/// A row identity: table name and global identity.
struct ChiaveRiga {
    std::string entity;
    std::string global_uid;
    bool operator==(const ChiaveRiga&) const = default;
};

struct HashChiaveRiga {
    std::size_t operator()(const ChiaveRiga& k) const noexcept;
};

/// What the rows of one identity changed: each field with the value set
/// last since any deletion (names in ascending byte order), and whether the
/// rows leave it deleted.
struct ModificaRiga {
    std::map<std::string, JsonLibero> campi;
    bool eliminata = false;
    bool immagine = false;  // an image of the whole row since any deletion, changed fields or not
    std::set<std::string> calcolati;  // the fields the plan computes in the last whole image
};

using IndiceRighe = std::unordered_map<ChiaveRiga, ModificaRiga, HashChiaveRiga>;

/// Every identity the rows touch; with `solo`, only the identities it holds
/// too, so that rows no other side touched are never parsed.
IndiceRighe indicizza_righe(const std::vector<RigaPackage>& righe, const IndiceRighe* solo = nullptr);

/// A row image as JSON; discarded when there is none or it does not parse.
JsonLibero leggi_immagine(const std::optional<std::string>& testo);

/// Each row of `entita` in list order: its image, or null for a deletion;
/// rows without a readable image are passed over.
template <typename Visita>
void per_immagine(const std::vector<RigaPackage>& righe, std::string_view entita, Visita visita) {
    for (const RigaPackage& r : righe) {
        if (r.entity != entita || !r.entity_global_uid) continue;
        if (r.action == "elimina") {
            visita(*r.entity_global_uid, static_cast<const JsonLibero*>(nullptr));
            continue;
        }
        if (!r.after_json) continue;
        const JsonLibero dopo = JsonLibero::parse(*r.after_json, nullptr, false);
        if (dopo.is_object()) visita(*r.entity_global_uid, &dopo);
    }
}

/// JSON equality by value: numbers by their value (5 equals 5.0), the rest by kind and value.
bool json_uguali(const JsonLibero& a, const JsonLibero& b);

enum class TipoConflitto { CampoDiverso, EliminaVsModifica, RigaIntera };

struct Conflitto {
    ChiaveRiga riga;
    TipoConflitto tipo = TipoConflitto::CampoDiverso;
    std::string campo;                           // CampoDiverso
    JsonLibero valore_mio, valore_loro;          // CampoDiverso
    bool elimina_mio = false;                    // EliminaVsModifica: the local side deleted
    // EliminaVsModifica: the rows that come back with the row when the side
    // that changed it is kept, by table, in the order of the synchronised tables.
    std::vector<std::pair<std::string, int64_t>> tornano;
    std::vector<std::string> campi_sovrapposti;  // RigaIntera
};

Json in_json(const Conflitto& conflitto);

/// The local pending rows against the incoming rows, identity by identity.
/// A field the plan computes on either side (a task's finish, a summary's
/// dates) is no conflict: it follows the fields chosen. Nor is the start of
/// a task of `inizio_dai_legami` (global identities): its links set it.
std::vector<Conflitto> rileva_conflitti(const std::vector<RigaPackage>& locali,
                                        const std::vector<RigaPackage>& entranti,
                                        const std::set<std::string>& inizio_dai_legami = {});

/// The conflicts of pulling the listed packages into this file, where the
/// tasks whose start their links set here, and whose links no incoming row
/// edits, keep it from the links after the pull whatever side is chosen.
std::vector<Conflitto> conflitti_del_pull(Connessione& conn, const ElencoPull& elenco);

/// `EsitoPull`: what a pull applied, or the conflicts that stopped it.
struct EsitoPull {
    int64_t pacchetti_applicati = 0;
    std::optional<int64_t> nuova_revisione;
    std::vector<Conflitto> conflitti;
    std::vector<std::string> avvisi;  // one note per incoming row left out
};

Json in_json(const EsitoPull& esito);

enum class Lato { Mio, Loro };

/// One side chosen for a conflict; `campo` names the field of a
/// "campoDiverso" conflict and is none for the other kinds.
struct Risoluzione {
    ChiaveRiga riga;
    std::optional<std::string> campo;
    Lato lato = Lato::Mio;
};

/// What a resolution answers: a row, and the field of a "campoDiverso"
/// conflict (none for the other kinds).
struct ChiaveRisoluzione {
    ChiaveRiga riga;
    std::optional<std::string> campo;
    bool operator==(const ChiaveRisoluzione&) const = default;
};

struct HashChiaveRisoluzione {
    std::size_t operator()(const ChiaveRisoluzione& k) const noexcept;
};

/// The sides chosen by what they answer, the first given for each: a pull
/// may settle a conflict on every row of a plan, so each is found at once.
using IndiceRisoluzioni = std::unordered_map<ChiaveRisoluzione, Lato, HashChiaveRisoluzione>;

IndiceRisoluzioni indicizza_risoluzioni(const std::vector<Risoluzione>& risoluzioni);

/// The side of the first resolution that answers the conflict, or none.
std::optional<Lato> cerca_risoluzione(const Conflitto& conflitto, const IndiceRisoluzioni& risoluzioni);

/// Lists and checks the hub's packages afresh, requires a resolution for
/// every conflict whose row is not excluded, and in one transaction applies
/// the incoming rows not left out, brings the rows of the pending commits
/// back to their local values where the local side was not given up (each
/// row so changed gets one new pending commit) and records the revision
/// reached. Refuses while changes are noted but not saved.
EsitoPull applica_pull(Connessione& conn, const std::string& cartella, const std::vector<Risoluzione>& risoluzioni,
                       const std::vector<ChiaveRiga>& escludi);

/// The pull without resolutions: any conflict stops it, and is answered.
EsitoPull sync_pull(const std::string& percorso);

EsitoPull sync_applica_pull(const std::string& percorso, const std::vector<Risoluzione>& risoluzioni,
                            const std::vector<ChiaveRiga>& escludi);

/// `AnteprimaPull` as JSON text: what a pull would change, row by row and
/// field by field.
std::string sync_anteprima_pull(const std::string& percorso);

}  // namespace orvanta
