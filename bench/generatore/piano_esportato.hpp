#pragma once
// A generated project file's plan as the plan files written from it carry
// it: tasks with work, cost and progress rolled up to their summaries, links
// by the predecessor's key, resources and assignments with their own work
// and cost, and the status date a third into the plan's span.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/core/date.hpp"

namespace orvanta::bench {

struct CollegamentoEsportato {
    std::string pred;  // the predecessor's uid
    std::string tipo;  // FS, SS, FF or SF
    int64_t ritardo;  // minutes
};

struct TaskEsportato {
    int64_t id = 0;
    std::string uid;
    std::string nome;
    std::string wbs;
    bool riepilogo = false;
    bool milestone = false;
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
    double durata = 0;  // working days
    std::optional<double> margine;  // working days
    bool critico = false;
    std::optional<int64_t> padre;
    double lavoro = 0;  // hours
    double costo = 0;
    double pct = 0;
    std::vector<CollegamentoEsportato> predecessori;
};

struct RisorsaEsportata {
    int64_t id;
    std::string nome;
    std::string tipo;  // lavoro, materiale or costo
    double tariffa;
    double straordinario;
    double per_uso;
};

struct AssegnazioneEsportata {
    std::size_t task;  // index in PianoEsportato::task
    std::size_t risorsa;  // index in PianoEsportato::risorse
    double unita;
    double lavoro;  // hours
    double costo;
};

struct PianoEsportato {
    std::string nome;
    std::vector<TaskEsportato> task;  // by id, each summary before its children
    std::vector<RisorsaEsportata> risorse;
    std::vector<AssegnazioneEsportata> assegnazioni;
    std::optional<NumeroGiorno> primo, ultimo;  // the plan's span
    NumeroGiorno stato = 0;
    double lavoro_totale = 0, costo_totale = 0;
};

/// The plan of the generated project file `progetto`.
PianoEsportato leggi_piano_esportato(const std::string& progetto);

}  // namespace orvanta::bench
