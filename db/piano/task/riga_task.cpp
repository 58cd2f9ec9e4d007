/*
 * Reads task rows and hands them out as structs, JSON or callbacks. The listings share one SELECT
 * and one row reader, so they agree on columns and order; the fuller view adds two more columns on
 * top of the common ones. The functions that produce JSON go through a single writer, which keeps
 * their field names the same.
 */
#include "db/piano/task/riga_task.hpp"

#include "db/core/numero_colonna.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// The column positions are a contract: leggi_riga reads 0 to 8 and per_ogni_task_vista reads 9 and
// 10, so a new column belongs at the end. The LEFT JOIN keeps tasks that have no WBS, with a null
// code.
std::string selezione_task() {
    return "SELECT t.id, t.uid_source, t.name, w.code, t.start_planned, t.finish_planned, t.duration_planned_days, "
           "t.is_milestone, t.is_summary, t.is_critical, t.float_days "
           "FROM task t LEFT JOIN wbs w ON w.id = t.wbs_id WHERE t.project_id = ?1 ORDER BY " +
           ordine_task("t");
}

// Assigns every field it covers on each call, so callers can reuse one row object without values
// carrying over from the previous task.
void leggi_riga(const Istruzione& st, RigaTask& r) {
    r.id = st.intero(0);
    r.uid = st.testo(1);
    r.nome = st.testo(2);
    r.wbs = st.testo_opz(3);
    r.inizio = st.testo_opz(4);
    r.fine = st.testo_opz(5);
    r.durata_giorni = leggi_numero_opz(st, 6);
    r.milestone = st.intero(7) != 0;
    r.riepilogo = st.intero(8) != 0;
}

}  // namespace

// Numeric order first, so UID 9 comes before 10, which plain text order would reverse. The text
// settles ties such as "07" and "7", which both cast to 7. `alias` is pasted into the SQL, so it
// must be the table alias used by the query.
std::string ordine_task(std::string_view alias) {
    const std::string uid = std::string(alias) + ".uid_source";
    return "CAST(" + uid + " AS INTEGER), " + uid;
}

void scrivi_riga_task(ScrittoreJson& json, const RigaTask& r) {
    json.apri_oggetto()
        .campo("id", r.id)
        .campo("uid", r.uid)
        .campo("nome", r.nome)
        .campo("wbs", r.wbs)
        .campo("inizio", r.inizio)
        .campo("fine", r.fine)
        .campo("durataGiorni", r.durata_giorni)
        .campo("milestone", r.milestone)
        .campo("riepilogo", r.riepilogo)
        .chiudi_oggetto();
}

// Goes through the text form and parses it back, so the object has exactly the fields
// scrivi_riga_task writes.
Json in_json(const RigaTask& riga) {
    ScrittoreJson json;
    scrivi_riga_task(json, riga);
    return Json::parse(json.prendi());
}

std::vector<RigaTask> elenca_task(Connessione& conn, int64_t progetto_id) {
    std::vector<RigaTask> righe;
    auto st = conn.prepara(selezione_task());
    st.lega(1, progetto_id);
    while (st.passo()) leggi_riga(st, righe.emplace_back());
    return righe;
}

std::size_t numero_task(Connessione& conn, int64_t progetto_id) {
    return static_cast<std::size_t>(conn.intero("SELECT COUNT(*) FROM task WHERE project_id = ?1", progetto_id));
}

std::string elenca_task_json(Connessione& conn, int64_t progetto_id, const ConsegnaJson& consegna) {
    ScrittoreJson json(consegna);
    // The count is a separate query run before the listing and only sizes the writer's buffer; the
    // rows written come from the loop.
    json.riserva_righe(numero_task(conn, progetto_id), 512);
    auto st = conn.prepara(selezione_task());
    st.lega(1, progetto_id);
    json.apri_lista();
    // One row is refilled for each task, so the listing never holds all of them as structs.
    RigaTask riga;
    while (st.passo()) {
        leggi_riga(st, riga);
        scrivi_riga_task(json, riga);
    }
    return json.chiudi_lista().prendi();
}

// `fai` gets a reference to a single object that the next row overwrites, so a callback that needs
// the data later must copy it.
void per_ogni_task_vista(Connessione& conn, int64_t progetto_id, const std::function<void(const TaskVista&)>& fai) {
    auto st = conn.prepara(selezione_task());
    st.lega(1, progetto_id);
    TaskVista r;
    while (st.passo()) {
        leggi_riga(st, r);
        r.critico = st.intero(9) != 0;
        r.float_giorni = leggi_numero_opz(st, 10);
        fai(r);
    }
}

std::vector<TaskVista> elenca_task_vista(Connessione& conn, int64_t progetto_id) {
    std::vector<TaskVista> righe;
    // push_back makes the copy that the shared row requires.
    per_ogni_task_vista(conn, progetto_id, [&](const TaskVista& r) { righe.push_back(r); });
    return righe;
}

int64_t trova_task_per_uid(Connessione& conn, int64_t progetto_id, const std::string& uid) {
    // One answer for every failure: the caller only needs to know the UID is no usable task.
    try {
        auto id = conn.intero_opz("SELECT id FROM task WHERE project_id = ?1 AND uid_source = ?2 AND is_summary = 0",
                                  progetto_id, uid);
        // An unknown UID, a summary and a failed query all fall through to the same error below.
        if (id) return *id;
    } catch (const ErroreComando&) {
    }
    throw ErroreComando("task UID " + cita(uid) + " non trovato o di riepilogo");
}

// Expects a statement already bound and not yet stepped, with an integer in column 0 and text in
// column 1. Pairs keep the query's order, duplicates included, and no rows gives an empty list.
std::vector<std::pair<int64_t, std::string>> leggi_coppie_id_testo(Istruzione& st) {
    std::vector<std::pair<int64_t, std::string>> coppie;
    while (st.passo()) coppie.emplace_back(st.intero(0), st.testo(1));
    return coppie;
}

}  // namespace orvanta
