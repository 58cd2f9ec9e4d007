#pragma once
// Plan rows that other subsystems' commands write (tasks, baselines, status
// snapshots, dependencies), inserted straight into a project file so that
// the plan model's lists can be tested on a known fixture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "db/connessione.hpp"

namespace orvanta::test {

struct NuovaRigaTask {
    std::string uid;
    std::string nome = "Task";
    std::optional<int64_t> wbs_id = {};
    bool riepilogo = false;
};

struct RigaAvanzamento {
    std::optional<double> pct = {};
    std::optional<std::string> inizio = {};
    std::optional<std::string> fine = {};
    std::optional<double> ac = {};
};

class RighePiano {
public:
    explicit RighePiano(const std::string& percorso);

    Connessione& conn() { return *conn_; }
    int64_t progetto() const { return progetto_; }

    int64_t task(const NuovaRigaTask& riga);
    int64_t baseline(const std::string& tipo, bool bloccata = false);
    void valore_baseline(int64_t baseline_id, int64_t task_id, std::optional<std::string> inizio,
                         std::optional<std::string> fine);
    int64_t snapshot(const std::string& data_di_stato);
    void avanzamento(int64_t snapshot_id, int64_t task_id, const RigaAvanzamento& riga);
    void legame(int64_t pred_id, int64_t succ_id, const std::string& tipo, int64_t ritardo_minuti = 0);

private:
    std::unique_ptr<Connessione> conn_;
    int64_t progetto_ = 0;
};

}  // namespace orvanta::test
