#include "db/versioni/commit_log.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/core/entita.hpp"
#include "db/core/errore.hpp"
#include "db/core/giornale.hpp"

namespace orvanta {
namespace {

struct Nota {
    std::string entita;
    int64_t id = 0;
    std::optional<std::string> eliminata;  // the identity of a deleted row
    bool sempre = false;                   // committed even without a net change
    std::optional<Json> attuale;
};

// Equal as JSON values, where an integer never equals a real: the library's
// own comparison would call 5 and 5.0 the same.
bool uguali(const Json& a, const Json& b) {
    const bool intero_a = a.is_number_integer(), intero_b = b.is_number_integer();
    if (a.is_number() && b.is_number()) {
        if (intero_a != intero_b) return false;
        return a == b;
    }
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto& [k, v] : a.items()) {
            auto it = b.find(k);
            if (it == b.end() || !uguali(v, *it)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!uguali(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

std::vector<Nota> leggi_note(Connessione& conn) {
    std::vector<Nota> note;
    auto st = conn.prepara("SELECT entity, entity_id, global_uid, always_commit FROM dirty_entity ORDER BY rowid");
    while (st.passo()) note.push_back({st.testo(0), st.intero(1), st.testo_opz(2), st.intero(3) != 0, std::nullopt});
    return note;
}

// Rows that exist go before the rows they are referred to by, so a receiver
// always knows a referenced row before the reference; deletions come last.
// Otherwise, and inside a cycle, the order of first noting stands.
std::vector<size_t> ordine_dei_commit(const std::vector<Nota>& note) {
    std::map<std::pair<std::string_view, int64_t>, size_t> indice;
    for (size_t i = 0; i < note.size(); ++i) indice.emplace(std::pair{std::string_view(note[i].entita), note[i].id}, i);

    enum class Stato { Nuovo, InCorso, Fatto };
    std::vector<Stato> stato(note.size(), Stato::Nuovo);
    std::vector<size_t> ordine;
    ordine.reserve(note.size());
    // Iterative depth-first walk: a long parent chain must not exhaust the stack.
    auto visita = [&](size_t radice) {
        std::vector<std::pair<size_t, size_t>> pila{{radice, 0}};  // (note, next map entry)
        stato[radice] = Stato::InCorso;
        while (!pila.empty()) {
            auto& [i, voce] = pila.back();
            const Nota& n = note[i];
            bool sceso = false;
            while (!sceso && voce < MAPPA_FK.size()) {
                const VoceFk& fk = MAPPA_FK[voce++];
                if (fk.tabella != n.entita) continue;
                auto it = n.attuale->find(fk.colonna);
                if (it == n.attuale->end() || !it->is_number_integer()) continue;
                auto dip = indice.find({fk.riferita, it->get<int64_t>()});
                if (dip == indice.end()) continue;
                const size_t j = dip->second;
                if (stato[j] != Stato::Nuovo || !note[j].attuale) continue;
                stato[j] = Stato::InCorso;
                pila.emplace_back(j, 0);
                sceso = true;
            }
            if (sceso) continue;
            stato[i] = Stato::Fatto;
            ordine.push_back(i);
            pila.pop_back();
        }
    };
    for (size_t i = 0; i < note.size(); ++i)
        if (note[i].attuale && stato[i] == Stato::Nuovo) visita(i);
    for (size_t i = 0; i < note.size(); ++i)
        if (!note[i].attuale) ordine.push_back(i);
    return ordine;
}

Json leggi_immagine(const Nota& n, std::string_view testo, const char* dove) {
    try {
        return Json::parse(testo);
    } catch (const Json::parse_error& e) {
        throw ErroreComando("immagine della riga di «" + n.entita + "» " + std::to_string(n.id) + " non valida " +
                            dove + " (JSON errato al byte " + std::to_string(e.byte) + ")");
    }
}

// The row as this copy last knew it: its last commit here, or what a pull
// wrote after that commit. A pull's image of a row whose local id now names
// another row is not this row's.
std::optional<Json> ultima_immagine(Connessione& conn, const Nota& n) {
    // Predecessor edits of a task carry only the predecessor text, never a whole row.
    auto st = conn.prepara(
        "SELECT after_json, local_seq FROM audit_log WHERE entity = ?1 AND entity_id = ?2\n"
        "   AND NOT (entity = 'task' AND action = 'imposta_predecessori')\n"
        " ORDER BY local_seq DESC LIMIT 1");
    st.lega_tutti(n.entita, n.id);
    const bool commit = st.passo();
    auto ricevuta = conn.prepara("SELECT image_json FROM sync_row_image WHERE entity = ?1 AND entity_id = ?2 AND local_seq >= ?3");
    ricevuta.lega_tutti(n.entita, n.id, commit ? st.intero(1) : int64_t{0});
    if (ricevuta.passo()) {
        Json immagine = leggi_immagine(n, ricevuta.vista_testo(0), "tra le immagini ricevute");
        const std::optional<std::string> uid = n.attuale ? n.attuale->value("global_uid", std::string()) : n.eliminata;
        const auto sua = immagine.find("global_uid");
        if (uid && sua != immagine.end() && *sua == *uid) return immagine;
    }
    if (!commit || st.nullo(0)) return std::nullopt;
    return leggi_immagine(n, st.vista_testo(0), "nel registro delle modifiche");
}

}  // namespace

Json in_json(const EsitoVersione& esito) {
    return {{"entitaVersionate", esito.entita_versionate},
            {"entitaSenzaModificheNette", esito.entita_senza_modifiche_nette}};
}

EsitoVersione crea_versione(Connessione& conn) {
    // The write lock is held from the first read of the marks to the last
    // deletion, so no change made meanwhile by another process is cleared
    // unseen, and a failure takes back every commit and keeps every mark.
    Transazione tx(conn, Transazione::Modo::Immediata);
    std::vector<Nota> note = leggi_note(conn);
    for (Nota& n : note) n.attuale = riga_completa(conn, n.entita, n.id);

    EsitoVersione esito;
    for (size_t i : ordine_dei_commit(note)) {
        const Nota& n = note[i];
        std::optional<Json> prima = ultima_immagine(conn, n);
        // A deleted row this copy never committed (it came from the hub, or
        // went with the row it hung on): its identity is enough for the others.
        if (!prima && !n.attuale && n.eliminata) prima = Json{{"global_uid", *n.eliminata}};
        const char* azione = nullptr;
        if (!prima && n.attuale)
            azione = "crea";
        else if (prima && !n.attuale)
            azione = "elimina";
        else if (prima && n.attuale && (n.sempre || !uguali(*prima, *n.attuale)))
            azione = "modifica";
        if (azione != nullptr) {
            registra_commit(conn, "locale", n.entita, n.id, azione, prima, n.attuale);
            ++esito.entita_versionate;
        } else {
            ++esito.entita_senza_modifiche_nette;
        }
        conn.modifica("DELETE FROM dirty_entity WHERE entity = ?1 AND entity_id = ?2", n.entita, n.id);
    }
    tx.conferma();
    return esito;
}

void registra_immagine_ricevuta(Connessione& conn, const std::string& entita, int64_t id) {
    const std::optional<Json> riga = riga_completa(conn, entita, id);
    if (!riga) return;
    conn.modifica(
        "INSERT INTO sync_row_image (entity, entity_id, image_json, local_seq)\n"
        "VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(local_seq), 0) FROM audit_log))\n"
        "ON CONFLICT (entity, entity_id) DO UPDATE SET image_json = excluded.image_json, local_seq = excluded.local_seq",
        entita, id, testo_riga(*riga));
}

Json cronologia_locale(Connessione& conn, std::optional<int64_t> limite) {
    auto st = conn.prepara(
        "SELECT id, local_seq, ts, user, entity, entity_id, action, before_json, after_json\n"
        "  FROM audit_log ORDER BY local_seq DESC LIMIT ?1");
    st.lega(1, limite.value_or(-1));
    Json voci = Json::array();
    while (st.passo())
        voci.push_back({{"id", st.intero(0)},
                        {"localSeq", st.intero(1)},
                        {"ts", st.testo(2)},
                        {"utente", st.testo(3)},
                        {"entity", st.testo(4)},
                        {"entityId", st.intero(5)},
                        {"action", st.testo(6)},
                        {"prima", valore_o_null(st.testo_opz(7))},
                        {"dopo", valore_o_null(st.testo_opz(8))}});
    return voci;
}

}  // namespace orvanta
