// Pulling the hub's packages into a project file. The incoming whole-row
// images are applied, and then every row this file still has pending
// commits for is brought back to its local values wherever the user did
// not give the local side up: a pending whole image pushed later must not
// overwrite what the pull brought, nor undo a side taken.
#include <algorithm>
#include <set>
#include <unordered_set>

#include "db/core/apertura.hpp"
#include "db/core/auth.hpp"
#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"
#include "db/core/progetti.hpp"
#include "db/piano/task/predecessori.hpp"
#include "db/piano/task/programmazione.hpp"
#include "db/piano/task/testo_predecessori.hpp"
#include "db/versioni/impostazioni.hpp"
#include "sync/applica.hpp"
#include "sync/chiavi_contese.hpp"
#include "sync/orchestrazione.hpp"
#include "sync/righe_tenute.hpp"

namespace orvanta {
namespace {

using InsiemeRighe = std::unordered_set<ChiaveRiga, HashChiaveRiga>;

// The fields a row's local side gave up; `tutti` when the whole row was.
struct Rinunce {
    bool tutti = false;
    std::set<std::string> campi;
};

// A row with pending commits, as it stood before the pull.
struct RigaLocale {
    ChiaveRiga riga;
    std::optional<int64_t> rowid;
    std::optional<Json> prima;
    const ModificaRiga* locale = nullptr;
};

std::optional<int64_t> rowid_di(Connessione& conn, const ChiaveRiga& k) {
    verifica_entita_syncabile(k.entity);
    // The table is one of the synchronised ones, checked just above.
    return conn.intero_opz("SELECT rowid FROM " + k.entity + " WHERE global_uid = ?1", k.global_uid);
}

std::optional<Json> riga_di(Connessione& conn, const std::string& entita, const std::optional<int64_t>& rowid) {
    return rowid ? riga_completa(conn, entita, *rowid) : std::nullopt;
}

void lega_valore(Istruzione& st, int pos, const Json& v) {
    if (v.is_null()) st.lega(pos, nullptr);
    else if (v.is_boolean()) st.lega(pos, v.get<bool>());
    else if (v.is_number_integer()) st.lega(pos, v.get<int64_t>());
    else if (v.is_number()) st.lega(pos, v.get<double>());
    else st.lega(pos, v.get<std::string>());
}

// A local id that names a row the pull removed is not put back: the
// reference stays as the incoming image left it.
bool riferimento_perso(Connessione& conn, const std::string& entita, const std::string& campo, const Json& v) {
    const VoceFk* fk = voce_fk(entita, campo);
    if (!fk || !v.is_number_integer()) return false;
    return !conn.intero_opz("SELECT 1 FROM " + std::string(fk->riferita) + " WHERE rowid = ?1", v.get<int64_t>());
}

// A parent put back that would make the row its own ancestor, because the
// pull moved that parent under it: the parent the hub holds stays.
bool chiude_un_ciclo(Connessione& conn, const std::string& entita, const std::string& campo, int64_t rowid,
                     const Json& v) {
    const VoceFk* fk = voce_fk(entita, campo);
    if (!fk || fk->riferita != entita || !v.is_number_integer()) return false;
    std::optional<int64_t> su = v.get<int64_t>();
    for (std::set<int64_t> viste; su && viste.insert(*su).second;) {
        if (*su == rowid) return true;
        // Table and column are the map's fixed names.
        su = conn.intero_opz("SELECT " + std::string(campo) + " FROM " + entita + " WHERE rowid = ?1 AND " +
                                 std::string(campo) + " IS NOT NULL",
                             *su);
    }
    return false;
}

// Puts back the local values of the fields the pending commits changed and
// the user did not give up; one commit when the row now differs from what
// it was before the pull.
void riallinea(Connessione& conn, const RigaLocale& r, const Rinunce* rinunce) {
    const std::string& entita = r.riga.entity;
    const std::optional<int64_t> rowid = rowid_di(conn, r.riga);
    const std::optional<Json> applicata = riga_di(conn, entita, rowid);
    std::optional<Json> ora = applicata;
    if (applicata && r.prima && !(rinunce && rinunce->tutti)) {
        std::vector<std::pair<std::string, const Json*>> da_rimettere;
        for (const auto& [campo, valore] : r.locale->campi) {
            if (rinunce && rinunce->campi.count(campo)) continue;
            const auto locale = r.prima->find(campo);
            if (locale == r.prima->end() || *locale == applicata->at(campo)) continue;
            if (riferimento_perso(conn, entita, campo, *locale)) continue;
            if (chiude_un_ciclo(conn, entita, campo, *rowid, *locale)) continue;
            if (entita == "user_profile" && campo == "ruoli") {
                // Roles live in their own table, beside the user's row.
                imposta_ruoli_ricevuti(conn, *rowid, *locale);
                ora = riga_di(conn, entita, rowid);
                continue;
            }
            da_rimettere.emplace_back(campo, &*locale);
        }
        if (!da_rimettere.empty()) {
            std::string sql = "UPDATE " + entita + " SET ";
            int pos = 1;
            for (const auto& [campo, valore] : da_rimettere) {
                sql += (pos > 1 ? ", " : "") + campo + " = ?" + std::to_string(pos);
                ++pos;
            }
            sql += " WHERE global_uid = ?" + std::to_string(pos);
            auto st = conn.prepara(sql);
            pos = 1;
            for (const auto& [campo, valore] : da_rimettere) lega_valore(st, pos++, *valore);
            st.lega(pos, r.riga.global_uid);
            st.esegui();
            ora = riga_di(conn, entita, rowid);
        }
    }
    if (ora == r.prima) return;
    if (ora) registra_commit(conn, "locale", entita, *rowid, "risolvi_conflitto", applicata, ora);
    else registra_commit(conn, "locale", entita, *r.rowid, "elimina", r.prima, std::nullopt);
}

// A task's links as its pending predecessor edits left them: put back
// unless given up, and committed whenever the pull changed them, so that
// the pending edit pushed later cannot undo what was settled here.
void riallinea_predecessori(Connessione& conn, int64_t progetto_id, const ChiaveRiga& k, const std::string& locale,
                            bool ceduti) {
    const auto id = rowid_di(conn, k);
    if (!id) return;
    const std::string applicato = testo_predecessori_task(conn, *id);
    if (applicato == locale) return;
    if (!ceduti) imposta_predecessori_ricevuti(conn, progetto_id, *id, locale);
    const std::string ora = testo_predecessori_task(conn, *id);
    if (ora == applicato) return;
    registra_commit(conn, "locale", "task", *id, "imposta_predecessori", Json{{"predecessori", applicato}},
                    Json{{"predecessori", ora}});
}

std::set<int64_t> task_con_predecessori(Connessione& conn) {
    std::set<int64_t> ids;
    auto st = conn.prepara("SELECT DISTINCT succ_id FROM dependency");
    while (st.passo()) ids.insert(st.intero(0));
    return ids;
}

void rifiuta_se_non_salvate(Connessione& conn) {
    const int64_t n = conta_modifiche_non_salvate(conn);
    if (n > 0)
        throw ErroreComando("ci sono " + std::to_string(n) +
                            " modifiche non salvate: salva una versione prima del pull");
}

std::string cartella_di(Connessione& conn) {
    const auto cartella = leggi_hub_folder(conn);
    if (!cartella) throw ErroreComando("nessuna cartella di sync configurata");
    return *cartella;
}

// The body of both pulls; without `risolvi` any conflict stops it.
EsitoPull esegui_pull(Connessione& conn, const std::string& cartella, bool risolvi,
                      const std::vector<Risoluzione>& risoluzioni, const std::vector<ChiaveRiga>& escludi) {
    rifiuta_se_non_salvate(conn);
    // A push of this file that reached the hub without its answer is
    // completed first, so that its own rows do not come back as news.
    completa_push_in_sospeso(conn, cartella);
    ElencoPull elenco = elenca_package_hub(conn, cartella);
    if (elenco.pacchetti.empty()) return {};
    std::vector<Conflitto> conflitti = rileva_conflitti(elenco.righe_locali, elenco.righe_entranti);
    if (!risolvi && !conflitti.empty()) return {0, std::nullopt, std::move(conflitti)};

    InsiemeRighe escluse(escludi.begin(), escludi.end());
    const IndiceRisoluzioni scelte = indicizza_risoluzioni(risoluzioni);
    std::unordered_map<ChiaveRiga, Rinunce, HashChiaveRiga> rinunce;
    for (const Conflitto& c : conflitti) {
        if (escluse.count(c.riga)) continue;
        if (!cerca_risoluzione(c, scelte))
            throw ErroreComando("conflitto non risolto: " + c.riga.entity + " (global_uid " + c.riga.global_uid + ")");
    }
    std::vector<ChiaveRiga> tenute;  // kept here against a deletion from elsewhere
    for (const Conflitto& c : conflitti) {
        if (escluse.count(c.riga)) continue;
        if (cerca_risoluzione(c, scelte) == Lato::Mio) {
            if (c.tipo == TipoConflitto::EliminaVsModifica) {
                escluse.insert(c.riga);
                if (!c.elimina_mio) tenute.push_back(c.riga);
            }
            continue;
        }
        Rinunce& r = rinunce[c.riga];
        switch (c.tipo) {
            case TipoConflitto::CampoDiverso: r.campi.insert(c.campo); break;
            case TipoConflitto::RigaIntera: r.campi.insert(c.campi_sovrapposti.begin(), c.campi_sovrapposti.end()); break;
            case TipoConflitto::EliminaVsModifica: r.tutti = true; break;
        }
    }

    // Left out in place: a pull of a whole plan holds its rows once.
    std::vector<RigaPackage>& da_applicare = elenco.righe_entranti;
    if (!escluse.empty())
        std::erase_if(da_applicare, [&](const RigaPackage& r) {
            return r.entity_global_uid && escluse.count({r.entity, *r.entity_global_uid});
        });

    const std::string fingerprint = leggi_sync_fingerprint(conn);
    const int64_t revisione = elenco.pacchetti.back().first;

    Transazione tx(conn, Transazione::Modo::Immediata);
    const int64_t progetto_id = carica_testata_progetto(conn).id;
    std::vector<std::string> avvisi = libera_chiavi_contese(conn, da_applicare);
    // Every row with pending commits, in the order of its first one,
    // captured before anything is written: the pull may change it through
    // a reference as well as by its own image.
    const IndiceRighe locali = indicizza_righe(elenco.righe_locali);
    std::vector<RigaLocale> catturate;
    InsiemeRighe viste;
    for (const RigaPackage& r : elenco.righe_locali) {
        if (!r.entity_global_uid) continue;
        ChiaveRiga k{r.entity, *r.entity_global_uid};
        if (!viste.insert(k).second) continue;
        RigaLocale c{k, rowid_di(conn, k), std::nullopt, &locali.at(k)};
        c.prima = riga_di(conn, k.entity, c.rowid);
        catturate.push_back(std::move(c));
    }
    // The predecessor texts of the tasks whose pending commits set them.
    std::vector<std::pair<ChiaveRiga, std::string>> testi_locali;
    for (const RigaPackage& r : elenco.righe_locali) {
        if (r.entity != "task" || r.action != "imposta_predecessori" || !r.entity_global_uid) continue;
        ChiaveRiga k{r.entity, *r.entity_global_uid};
        if (std::any_of(testi_locali.begin(), testi_locali.end(), [&](const auto& t) { return t.first == k; })) continue;
        if (const auto id = rowid_di(conn, k)) testi_locali.emplace_back(std::move(k), testo_predecessori_task(conn, *id));
    }
    const std::set<int64_t> con_predecessori = task_con_predecessori(conn);
    EsitoApplicazione applicazione = applica_righe_package(conn, da_applicare);
    avvisi.insert(avvisi.end(), applicazione.avvisi.begin(), applicazione.avvisi.end());
    for (const RigaLocale& c : catturate) {
        const auto r = rinunce.find(c.riga);
        riallinea(conn, c, r == rinunce.end() ? nullptr : &r->second);
    }
    for (const auto& [k, testo] : testi_locali) {
        const auto r = rinunce.find(k);
        const bool ceduti = r != rinunce.end() && (r->second.tutti || r->second.campi.count("predecessori"));
        riallinea_predecessori(conn, progetto_id, k, testo, ceduti);
    }
    for (const ChiaveRiga& k : tenute)
        if (const auto id = rowid_di(conn, k)) ricommetti_righe_collegate(conn, k.entity, *id);
    // Dates the links and summaries derive never travel: they are settled here.
    assesta_piano(conn, progetto_id);
    // A task the pull left without links keeps the dates they gave it here,
    // which from now on are its own: they go to the others as they are.
    const std::set<int64_t> ancora = task_con_predecessori(conn);
    for (int64_t id : con_predecessori) {
        if (ancora.count(id)) continue;
        if (const auto riga = riga_completa(conn, "task", id))
            registra_commit(conn, "locale", "task", id, "modifica", riga, riga);
    }
    aggiorna_stato_sync(conn, fingerprint, revisione, false, true);
    tx.conferma();
    return {static_cast<int64_t>(elenco.pacchetti.size()), revisione, {}, std::move(avvisi)};
}

}  // namespace

Json in_json(const EsitoPull& esito) {
    Json conflitti = Json::array();
    for (const Conflitto& c : esito.conflitti) conflitti.push_back(in_json(c));
    return {{"pacchettiApplicati", esito.pacchetti_applicati},
            {"nuovaRevisione", valore_o_null(esito.nuova_revisione)},
            {"conflitti", std::move(conflitti)},
            {"avvisi", esito.avvisi}};
}

std::size_t HashChiaveRisoluzione::operator()(const ChiaveRisoluzione& k) const noexcept {
    const std::size_t a = HashChiaveRiga{}(k.riga);
    const std::size_t b = std::hash<std::optional<std::string>>{}(k.campo);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

IndiceRisoluzioni indicizza_risoluzioni(const std::vector<Risoluzione>& risoluzioni) {
    IndiceRisoluzioni indice;
    for (const Risoluzione& r : risoluzioni) indice.try_emplace({r.riga, r.campo}, r.lato);
    return indice;
}

std::optional<Lato> cerca_risoluzione(const Conflitto& c, const IndiceRisoluzioni& risoluzioni) {
    const auto it = risoluzioni.find(
        {c.riga, c.tipo == TipoConflitto::CampoDiverso ? std::optional(c.campo) : std::nullopt});
    if (it == risoluzioni.end()) return std::nullopt;
    return it->second;
}

EsitoPull applica_pull(Connessione& conn, const std::string& cartella, const std::vector<Risoluzione>& risoluzioni,
                       const std::vector<ChiaveRiga>& escludi) {
    return esegui_pull(conn, cartella, true, risoluzioni, escludi);
}

EsitoPull sync_pull(const std::string& percorso) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    const std::string cartella = cartella_di(*conn);
    return esegui_pull(*conn, cartella, false, {}, {});
}

EsitoPull sync_applica_pull(const std::string& percorso, const std::vector<Risoluzione>& risoluzioni,
                            const std::vector<ChiaveRiga>& escludi) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    const std::string cartella = cartella_di(*conn);
    return applica_pull(*conn, cartella, risoluzioni, escludi);
}

}  // namespace orvanta
