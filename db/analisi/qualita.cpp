/*
 * Keeps the rows of data_quality_issue in step with the lists that producers send, and lets users
 * accept or reopen single issues. A recomputation checks the whole list, turns each issue into a
 * key, pairs the keys with the stored open and accepted rows, then updates the pairs, reopens or
 * inserts the rest and resolves the rows left unclaimed. It works within one project, source and
 * snapshot, so rows of other sources or snapshots are not touched. The state column links
 * everything: 'aperta' can become 'accettata' or 'risolta', and both can go back to 'aperta'.
 */
#include "db/analisi/qualita.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "db/core/date.hpp"
#include "db/core/json.hpp"
#include "db/core/ruoli.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

constexpr std::array<std::string_view, 5> kFonti = {"motore", "import_workbook", "import_piano", "avanzamento",
                                                     "resync"};
constexpr std::array<std::string_view, 3> kGravitaRilievi = {"critico", "avviso", "info"};
// The table also admits "agile", but no producer may report it.
constexpr std::array<std::string_view, 9> kCategorie = {"baseline",  "metodo_ev",   "costi",
                                                        "date",      "perimetro",   "import",
                                                        "avanzamento", "riserve", "flusso"};

// What identifies an issue across recomputations; a missing task or WBS node
// matches only a missing one.
struct Chiave {
    std::string code;
    std::optional<int64_t> task_id;
    std::optional<int64_t> wbs_id;
    // Two empty optionals compare equal, just as NULL IS NULL holds in the queries below, so the
    // map and the SQL agree on which keys match.
    bool operator==(const Chiave&) const = default;
};

struct HashChiave {
    std::size_t operator()(const Chiave& k) const {
        std::size_t h = std::hash<std::string>{}(k.code);
        auto mescola = [&h](const std::optional<int64_t>& v) {
            // The + 1 keeps a missing id apart from id 0, and the factor 31 makes the position
            // count: task 3 without a node and node 3 without a task mix differently. Equal hashes
            // do no harm, since equality decides.
            h = h * 31 + (v ? std::hash<int64_t>{}(*v) + 1 : 0);
        };
        mescola(k.task_id);
        mescola(k.wbs_id);
        return h;
    }
};

// A stored open or accepted issue waiting for the list to claim it.
struct RigaAttiva {
    int64_t id;
    std::string message;
    // Set when an issue of the list claims the row, so no row is claimed twice. Rows still false
    // at the end are the ones to resolve.
    bool presa = false;
};

using TabellaCorrispondenze = std::unordered_map<Chiave, std::vector<RigaAttiva>, HashChiave>;

// Runs over the whole list before the transaction starts, so one bad entry refuses the
// recomputation with nothing written.
void valida(const std::string& fonte, const std::vector<NuovoProblema>& problemi) {
    if (!tra_ammessi(fonte, kFonti)) throw ErroreComando("fonte non valida: " + cita(fonte));
    for (const auto& p : problemi) {
        if (!tra_ammessi(p.severity, kGravitaRilievi)) throw ErroreComando("gravità non valida: " + cita(p.severity));
        if (!tra_ammessi(p.category, kCategorie)) throw ErroreComando("categoria non valida: " + cita(p.category));
    }
}

// An absent key and a key that finds no row both give an empty id, so an issue naming an unknown
// task is stored as one without a task.
std::optional<int64_t> id_opzionale(Connessione& conn, std::string_view sql, int64_t progetto_id,
                                     const std::optional<std::string>& chiave) {
    if (!chiave) return std::nullopt;
    return conn.intero_opz(sql, progetto_id, *chiave);
}

// Several WBS nodes may share a code; taking the lowest id makes the same issue get the same key
// at each recomputation.
Chiave chiave_di(Connessione& conn, int64_t progetto_id, const NuovoProblema& p) {
    return Chiave{
        p.code,
        id_opzionale(conn, "SELECT id FROM task WHERE project_id = ?1 AND uid_source = ?2", progetto_id, p.task_uid),
        id_opzionale(conn, "SELECT id FROM wbs WHERE project_id = ?1 AND code = ?2 ORDER BY id LIMIT 1", progetto_id,
                     p.wbs_codice)};
}

TabellaCorrispondenze leggi_attive(Connessione& conn, int64_t progetto_id, std::optional<int64_t> snapshot_id,
                                   const std::string& fonte) {
    TabellaCorrispondenze attive;
    // IS instead of = lets an empty snapshot id match the rows stored without one. Resolved rows
    // are left out, as they are looked up one by one later. The id order makes the oldest row of a
    // key the first to be claimed.
    auto st = conn.prepara(
        "SELECT id, code, task_id, wbs_id, message FROM data_quality_issue "
        "WHERE project_id = ?1 AND source = ?2 AND snapshot_id IS ?3 AND state IN ('aperta', 'accettata') "
        "ORDER BY id");
    st.lega_tutti(progetto_id, fonte, snapshot_id);
    while (st.passo())
        attive[Chiave{st.testo(1), st.intero_opz(2), st.intero_opz(3)}].push_back({st.intero(0), st.testo(4)});
    return attive;
}

// How many issues of the list carry each key.
using ConteggioChiavi = std::unordered_map<Chiave, std::size_t, HashChiave>;

// Which stored row each issue of the list continues. A key usually names one
// stored row and one issue, and then they pair whatever the message says.
// Issues reported without task and WBS node share their rule's key (two
// resources without a rate are two issues of one key), and then the message
// is what tells them apart: only equal messages pair. An unchanged list thus
// lands on the same rows every time, and an acceptance never moves from one
// issue to another of the same rule.
std::vector<std::optional<int64_t>> abbina(TabellaCorrispondenze& attive, const ConteggioChiavi& nella_lista,
                                           const std::vector<Chiave>& chiavi,
                                           const std::vector<NuovoProblema>& problemi) {
    // One slot per issue, in list order; an empty slot means that no open or accepted row
    // continues it.
    std::vector<std::optional<int64_t>> abbinate(problemi.size());
    // First pass, equal messages only. Two issues with the same key and text take two different
    // rows, because the first claim marks its row as taken.
    for (std::size_t i = 0; i < problemi.size(); ++i) {
        auto it = attive.find(chiavi[i]);
        if (it == attive.end()) continue;
        for (auto& riga : it->second) {
            if (riga.presa || riga.message != problemi[i].message) continue;
            riga.presa = true;
            abbinate[i] = riga.id;
            break;
        }
    }
    // Second pass, for a text that changed: one stored row "cost 100" and one issue "cost 120" of
    // the same key pair. With rows A and B stored and A and C reported, A pairs above, while C
    // finds two rows under its key and stays unpaired, so B ends up resolved.
    for (std::size_t i = 0; i < problemi.size(); ++i) {
        auto it = attive.find(chiavi[i]);
        if (abbinate[i] || it == attive.end() || it->second.size() != 1 || nella_lista.at(chiavi[i]) != 1) continue;
        RigaAttiva& riga = it->second.front();
        if (riga.presa) continue;
        riga.presa = true;
        abbinate[i] = riga.id;
    }
    return abbinate;
}

}  // namespace

// Stored ids are given back as the task's uid and the node's code, the same form in which
// producers name them. The LEFT JOINs keep issues tied to neither.
Json elenco_problemi(Connessione& conn, int64_t progetto_id) {
    Json elenco = Json::array();
    auto st = conn.prepara(
        "SELECT d.id, d.snapshot_id, d.code, d.severity, d.category, t.uid_source, w.code, d.scope_id, d.message, "
        "  d.suggestion, d.state, d.accepted_by, d.accepted_reason, d.accepted_at, d.resolved_at, d.source, "
        "  d.created_at "
        "FROM data_quality_issue d "
        "LEFT JOIN task t ON t.id = d.task_id "
        "LEFT JOIN wbs w ON w.id = d.wbs_id "
        "WHERE d.project_id = ?1 ORDER BY d.id DESC");
    st.lega(1, progetto_id);
    while (st.passo()) {
        elenco.push_back(Json{{"id", st.intero(0)},
                              {"snapshotId", valore_o_null(st.intero_opz(1))},
                              {"code", st.testo(2)},
                              {"severity", st.testo(3)},
                              {"category", st.testo(4)},
                              {"taskUid", valore_o_null(st.testo_opz(5))},
                              {"wbsCodice", valore_o_null(st.testo_opz(6))},
                              {"scopeId", valore_o_null(st.intero_opz(7))},
                              {"message", st.testo(8)},
                              {"suggestion", valore_o_null(st.testo_opz(9))},
                              {"state", st.testo(10)},
                              {"acceptedBy", valore_o_null(st.testo_opz(11))},
                              {"acceptedReason", valore_o_null(st.testo_opz(12))},
                              {"acceptedAt", valore_o_null(st.testo_opz(13))},
                              {"resolvedAt", valore_o_null(st.testo_opz(14))},
                              {"source", st.testo(15)},
                              {"createdAt", st.testo(16)}});
    }
    return elenco;
}

Json conteggio_problemi(Connessione& conn, int64_t progetto_id) {
    // GROUP BY gives no row for a severity without open issues, so the zeros are set beforehand.
    Json conteggio{{"critici", 0}, {"avvisi", 0}, {"info", 0}};
    auto st = conn.prepara(
        "SELECT severity, COUNT(*) FROM data_quality_issue WHERE project_id = ?1 AND state = 'aperta' "
        "GROUP BY severity");
    st.lega(1, progetto_id);
    while (st.passo()) {
        const std::string gravita = st.testo(0);
        if (gravita == "critico") conteggio["critici"] = st.intero(1);
        if (gravita == "avviso") conteggio["avvisi"] = st.intero(1);
        if (gravita == "info") conteggio["info"] = st.intero(1);
    }
    return conteggio;
}

EsitoRicalcolo riconcilia_problemi(Connessione& conn, int64_t progetto_id, std::optional<int64_t> snapshot_id,
                                   const std::string& fonte, const std::vector<NuovoProblema>& problemi) {
    valida(fonte, problemi);
    // Opened before the stored rows are read, so the pairing and the changes based on it belong to
    // the same transaction.
    Transazione tx(conn);
    TabellaCorrispondenze attive = leggi_attive(conn, progetto_id, snapshot_id, fonte);
    std::vector<Chiave> chiavi;
    chiavi.reserve(problemi.size());
    ConteggioChiavi nella_lista;
    // Keys and issues share their index from here on. The same keys fill the counts, so the later
    // at() lookups find an entry.
    for (const auto& p : problemi) ++nella_lista[chiavi.emplace_back(chiave_di(conn, progetto_id, p))];
    const auto abbinate = abbina(attive, nella_lista, chiavi, problemi);

    // Issues that merely continue an open or accepted row appear in none of these counters.
    EsitoRicalcolo esito;
    for (std::size_t i = 0; i < problemi.size(); ++i) {
        const NuovoProblema& p = problemi[i];
        const Chiave& k = chiavi[i];
        if (abbinate[i]) {
            // The state is deliberately absent from this update: an accepted issue that is found
            // again stays accepted, even with a new text.
            conn.modifica(
                "UPDATE data_quality_issue SET severity = ?1, category = ?2, message = ?3, suggestion = ?4 "
                "WHERE id = ?5",
                p.severity, p.category, p.message, p.suggestion, *abbinate[i]);
            continue;
        }
        // A resolved row of the same key comes back; for a key the list
        // repeats, only the one with the same message.
        const bool chiave_singola = nella_lista.at(k) == 1;
        // The comparison yields 1 or 0, so DESC puts an equal message first, then the lowest id.
        // With resolved rows 4 "a" and 9 "b", a lone issue "b" takes 9 and a lone "c" takes 4; if
        // the key is repeated in the list, "c" takes none and is inserted.
        const auto risolta = conn.intero_opz(
            "SELECT id FROM data_quality_issue "
            "WHERE project_id = ?1 AND source = ?2 AND snapshot_id IS ?3 AND code = ?4 AND task_id IS ?5 "
            "  AND wbs_id IS ?6 AND state = 'risolta' AND (?8 OR message = ?7) "
            "ORDER BY message = ?7 DESC, id LIMIT 1",
            progetto_id, fonte, snapshot_id, k.code, k.task_id, k.wbs_id, p.message, chiave_singola);
        if (risolta) {
            // The row leaves 'risolta' at once, so a later issue of the same list cannot pick it
            // again.
            conn.modifica(
                "UPDATE data_quality_issue SET state = 'aperta', resolved_at = NULL, severity = ?1, category = ?2, "
                "  message = ?3, suggestion = ?4 WHERE id = ?5",
                p.severity, p.category, p.message, p.suggestion, *risolta);
            ++esito.riaperte;
            continue;
        }
        conn.modifica(
            "INSERT INTO data_quality_issue (project_id, snapshot_id, code, severity, category, task_id, wbs_id, "
            "  scope_id, message, suggestion, state, source, created_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 'aperta', ?11, ?12)",
            progetto_id, snapshot_id, p.code, p.severity, p.category, k.task_id, k.wbs_id, p.scope_id, p.message,
            p.suggestion, fonte, leggi_ora_utc());
        ++esito.nuove;
    }
    // Unclaimed rows are resolved whether they were open or accepted. The map has no fixed order,
    // so the ids are sorted to make the updates run in the same order each time.
    std::vector<int64_t> scomparse;
    for (const auto& [chiave, righe] : attive)
        for (const auto& riga : righe)
            if (!riga.presa) scomparse.push_back(riga.id);
    std::sort(scomparse.begin(), scomparse.end());
    for (const int64_t id : scomparse)
        conn.modifica("UPDATE data_quality_issue SET state = 'risolta', resolved_at = ?1 WHERE id = ?2",
                      leggi_ora_utc(), id);
    esito.risolte = static_cast<int64_t>(scomparse.size());
    // Reached only when each write went through; an exception before this point leaves the
    // transaction unconfirmed.
    tx.conferma();
    return esito;
}

void accetta_problema(Connessione& conn, int64_t progetto_id, std::optional<int64_t> attore_id, int64_t id,
                      const std::string& motivo) {
    // The role check comes first and also supplies the name stored with the acceptance.
    const std::string nome = richiedi_ruoli(conn, attore_id, {"supervisore", "coordinatore_piano"});
    // Trimmed before the test, so a reason made of blanks is refused like an empty one.
    const std::string ragione = rifila(motivo);
    if (ragione.empty()) throw ErroreComando("il motivo dell'accettazione è obbligatorio");
    // Testing the state inside the UPDATE makes check and change a single step. An unknown id, an
    // issue of another project and one that is not open all change 0 rows and share the error
    // below.
    const int64_t cambiate = conn.modifica(
        "UPDATE data_quality_issue SET state = 'accettata', accepted_by = ?1, accepted_reason = ?2, "
        "  accepted_at = ?3 WHERE id = ?4 AND project_id = ?5 AND state = 'aperta'",
        nome, ragione, leggi_ora_utc(), id, progetto_id);
    if (cambiate == 0) throw ErroreComando("anomalia non trovata o non aperta");
}

void riapri_problema(Connessione& conn, int64_t progetto_id, int64_t id) {
    // Reopening an issue that is already open changes 0 rows and is reported as an error, not
    // passed over in silence.
    const int64_t cambiate = conn.modifica(
        "UPDATE data_quality_issue SET state = 'aperta', accepted_by = NULL, accepted_reason = NULL, "
        "  accepted_at = NULL, resolved_at = NULL WHERE id = ?1 AND project_id = ?2 AND state <> 'aperta'",
        id, progetto_id);
    if (cambiate == 0) throw ErroreComando("anomalia non trovata o già aperta");
}

}  // namespace orvanta
