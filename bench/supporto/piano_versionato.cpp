/*
 * Builds benchmark plan files in three stages, each made on first request and kept by task count.
 * The empty hub is derived from the versioned plan, which starts as a copy of the annotated one,
 * so asking for the hub builds whatever is still missing. The returned references stay valid as
 * other sizes are added, because a std::map does not move its elements.
 */
#include "bench/supporto/piano_versionato.hpp"

#include <filesystem>
#include <map>

#include "bench/generatore/generatore_piano.hpp"
#include "bench/generatore/piano_sincronizzato.hpp"
#include "tests/supporto/cartella_temporanea.hpp"

namespace orvanta::bench {

std::string percorso_temporaneo(const std::string& nome) {
    static test::CartellaTemporanea cartella;
    return cartella.percorso(nome);
}

const std::string& piano_annotato(int task) {
    static std::map<int, std::string> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second = percorso_temporaneo("annotato-" + std::to_string(task) + ".orvanta");
        genera_piano(it->second, {.task = task});
        annota_righe_sincronizzate(it->second);
    }
    return it->second;
}

const std::string& piano_versionato(int task) {
    static std::map<int, std::string> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second = percorso_temporaneo("versionato-" + std::to_string(task) + ".orvanta");
        // The version is saved in a copy, so the annotated plan keeps its rows still noted.
        std::filesystem::copy_file(piano_annotato(task), it->second);
        salva_versione_del_piano(it->second);
    }
    return it->second;
}

const std::string& hub_vuoto(int task) {
    static std::map<int, std::string> fatti;
    auto [it, nuovo] = fatti.try_emplace(task);
    if (nuovo) {
        it->second = percorso_temporaneo("hub-vuoto-" + std::to_string(task) + ".orvanta");
        scrivi_hub_senza_piano(piano_versionato(task), it->second);
    }
    return it->second;
}

}  // namespace orvanta::bench
