#pragma once
// Rows of a project's plan, baselines, snapshots and checkpoints written
// straight with SQL, for tests of the commands that read them while the
// commands that write them live elsewhere.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "db/core/connessione.hpp"

namespace orvanta::test {

struct TaskSql {
    std::string uid;
    std::optional<int64_t> wbs;
    std::optional<std::string> inizio = "2024-01-08";
    std::optional<std::string> fine = "2024-01-19";
    bool riepilogo = false;
    bool milestone = false;
    bool critico = false;
    std::optional<int64_t> filone;
};

/// The project's id: the first row of `project`.
int64_t id_progetto(Connessione& conn);
/// A WBS node named "Nodo {codice}"; its id.
int64_t aggiungi_wbs(Connessione& conn, const std::string& codice, std::optional<double> budget = std::nullopt);
/// A task named "Task {uid}"; its id.
int64_t aggiungi_task(Connessione& conn, const TaskSql& t);
/// A task with no dates, as a plan without a schedule holds it; its id.
int64_t aggiungi_task(Connessione& conn, const std::string& uid, std::optional<int64_t> wbs_id,
                      bool riepilogo = false);
/// Whether the change journal notes row `id` of `entita`.
bool annotata(Connessione& conn, const std::string& entita, int64_t id);

class PianoSql {
public:
    /// Opens the project file at `percorso`, which already holds a project.
    explicit PianoSql(const std::string& percorso);

    Connessione& conn() { return *conn_; }
    int64_t progetto() const { return progetto_; }

    int64_t wbs(const std::string& codice, std::optional<double> budget = std::nullopt);
    int64_t filone(const std::string& nome);
    int64_t task(const TaskSql& t);
    int64_t baseline(const std::string& tipo, std::optional<double> bac_totale = std::nullopt,
                     bool archiviata = false, bool bloccata = false);
    void costo_baseline(int64_t baseline, int64_t task, std::optional<double> costo);
    void date_baseline(int64_t baseline, int64_t task, std::optional<std::string> inizio,
                       std::optional<std::string> fine);
    int64_t snapshot(const std::string& data, std::optional<std::string> etichetta = std::nullopt,
                     const std::string& sorgente = "manuale");
    void riga_snapshot(int64_t snapshot, int64_t task, std::optional<double> pct, std::optional<double> ac = 0.0,
                       std::optional<std::string> inizio_effettivo = std::nullopt,
                       std::optional<std::string> fine_effettiva = std::nullopt);
    void legame(int64_t predecessore, int64_t successore, const std::string& tipo, int64_t ritardo_minuti = 0);
    void checkpoint(int64_t ordine, const std::string& data, std::optional<std::string> nota,
                    std::optional<double> pct_pianificato, std::optional<double> pct_reale,
                    std::optional<double> ac);
    int64_t perimetro(const std::string& nome);

private:
    std::unique_ptr<Connessione> conn_;
    int64_t progetto_ = 0;
};

}  // namespace orvanta::test
