/*
 * Creates tasks through the crea_task command and inspects or alters the stored rows with SQL. The
 * direct methods open a fresh connection through apri and drop it when done, so none stays open
 * between calls.
 */
#include "tests/supporto/piano_prova.hpp"

#include "tests/supporto/chiamata.hpp"
#include "tests/supporto/piano_sql.hpp"

namespace orvanta::test {

int64_t PianoProva::task(const std::string& nome, Json campi) const {
    // Set last, so nome wins over a "nome" already in campi.
    campi["nome"] = nome;
    return esito_ok("crea_task", argomenti({{"input", campi}})).value("id", int64_t{0});
}

std::unique_ptr<Connessione> PianoProva::apri() const { return std::make_unique<Connessione>(percorso(), Creazione::Vietata); }

Json PianoProva::riga(int64_t id) const {
    auto conn = apri();
    auto st = conn->prepara(
        "SELECT uid_source, start_planned, finish_planned, duration_planned_days, is_summary, parent_task_id "
        "FROM task WHERE id = ?1");
    st.lega(1, id);
    // An unknown id gives a JSON null, not an exception.
    if (!st.passo()) return nullptr;
    // Keeps a stored null distinct from an empty text.
    auto opz = [&](int c) -> Json { return st.nullo(c) ? Json(nullptr) : Json(st.testo(c)); };
    return Json{{"uid", st.testo(0)},
                {"inizio", opz(1)},
                {"fine", opz(2)},
                {"durata", st.nullo(3) ? Json(nullptr) : Json(st.reale(3))},
                {"riepilogo", st.intero(4) != 0},
                {"padre", st.nullo(5) ? Json(nullptr) : Json(st.intero(5))}};
}

// The temporary connection lives until the end of the statement, long enough for the SQL to run.
void PianoProva::sql(const std::string& istruzioni) const { apri()->esegui(istruzioni); }

int64_t PianoProva::conta(const std::string& query) const { return apri()->intero(query); }

int64_t PianoProva::nodo_wbs(const std::string& codice) const { return aggiungi_wbs(*apri(), codice); }

}  // namespace orvanta::test
