/*
 * Finds the header row of a grid and the kind of column each of its cells names. A cell's text is
 * trimmed, lower-cased and looked up whole in a fixed table; rows are tried from the top until one
 * yields a `nome` column, and its recognised columns are returned with their indices. The list of
 * recognised texts runs the same detection and reads the cells back through those indices. The
 * lower-casing function is shared with the value readers of this folder.
 */
#include "formati/piani/tabular/intestazione.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "db/core/testo.hpp"

namespace orvanta {
namespace {

struct NomiColonna {
    TipoColonna tipo;
    std::vector<std::string_view> nomi;
};

// Names are matched against the output of `minuscolo_rifilato`, so an entry with a capital or an
// outer blank would never match. Lower-casing keeps accents, which is why "attivita" and
// "attività" are both listed. The array size must follow the number of entries: a spare slot would
// become a `uid` entry without names.
const std::array<NomiColonna, 17>& nomi_colonne() {
    static const std::array<NomiColonna, 17> nomi = {{
        {TipoColonna::uid, {"id", "uid", "codice", "unique id", "activity id", "id attivita", "id attività"}},
        {TipoColonna::nome,
         {"nome", "name", "task", "attivita", "attività", "task name", "nome attivita", "nome attività"}},
        {TipoColonna::wbs, {"wbs", "wbs code"}},
        {TipoColonna::riepilogo, {"summary", "riepilogo", "summary task", "task riepilogo"}},
        {TipoColonna::milestone, {"milestone"}},
        {TipoColonna::critico, {"critico", "critica", "critical"}},
        {TipoColonna::inizio, {"start", "inizio", "start date", "data inizio", "inizio pianificato"}},
        {TipoColonna::fine, {"fine", "finish", "data fine", "finish date", "fine pianificata"}},
        {TipoColonna::durata, {"durata", "duration"}},
        {TipoColonna::predecessori, {"predecessor", "predecessori", "predecessors"}},
        {TipoColonna::completamento,
         {"% complete", "% completato", "% completamento", "completamento", "percent complete"}},
        {TipoColonna::inizioEffettivo, {"actual start", "inizio effettivo"}},
        {TipoColonna::fineEffettiva, {"actual finish", "fine effettiva"}},
        {TipoColonna::risorse, {"risorse", "resources", "nomi risorse", "resource names"}},
        {TipoColonna::costo, {"cost", "costo", "planned cost", "costo pianificato"}},
        {TipoColonna::lavoro, {"work", "lavoro"}},
        {TipoColonna::margineTotale, {"total slack", "margine totale", "galleggiamento"}},
    }};
    return nomi;
}

// Only the whole text counts: " Data Inizio " gives `inizio`, "data inizio lavori" gives nothing.
std::optional<TipoColonna> tipo_di(std::string_view cella) {
    const std::string chiave = minuscolo_rifilato(cella);
    for (const auto& voce : nomi_colonne())
        for (const auto nome : voce.nomi)
            if (chiave == nome) return voce.tipo;
    return std::nullopt;
}

constexpr std::size_t kRigheEsaminate = 10;

}  // namespace

std::string minuscolo_rifilato(std::string_view testo) {
    std::string rifilato = rifila(testo);
    // Most cells are ASCII, where full lower-casing is ASCII's own.
    if (std::all_of(rifilato.begin(), rifilato.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (char& c : rifilato)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return rifilato;
    }
    // glib reads past the end of a text that is not UTF-8; each invalid byte
    // becomes U+FFFD first.
    gchar* valido = g_utf8_make_valid(rifilato.data(), static_cast<gssize>(rifilato.size()));
    // The repaired text ends with a NUL, hence the -1. Both buffers belong to the caller, and the
    // result is copied out before they are freed.
    gchar* minuscolo = g_utf8_strdown(valido, -1);
    std::string esito(minuscolo);
    g_free(minuscolo);
    g_free(valido);
    return esito;
}

std::optional<std::size_t> IntestazioneRilevata::colonna(TipoColonna tipo) const {
    for (const auto& [t, indice] : colonne)
        if (t == tipo) return indice;
    return std::nullopt;
}

std::optional<IntestazioneRilevata> rileva_intestazione(const Griglia& griglia) {
    const std::size_t righe = std::min(griglia.righe.size(), kRigheEsaminate);
    for (std::size_t r = 0; r < righe; ++r) {
        // Built anew for each row, so columns recognised in a rejected row do not carry over.
        IntestazioneRilevata intestazione{r, {}};
        const RigaGriglia riga = griglia.righe[r];
        for (std::size_t c = 0; c < riga.size(); ++c) {
            const auto tipo = tipo_di(riga[c]);
            // With "Start" in column 2 and "Inizio" in column 5, `inizio` stays at 2.
            if (tipo && !intestazione.colonna(*tipo)) intestazione.colonne.emplace_back(*tipo, c);
        }
        // Tested after the whole row is scanned, so columns to the right of the name are kept too.
        // A row with "Start" but no name column is passed over.
        if (intestazione.colonna(TipoColonna::nome)) return intestazione;
    }
    return std::nullopt;
}

std::vector<std::string> colonne_rilevate(const Griglia& griglia) {
    std::vector<std::string> testi;
    if (const auto intestazione = rileva_intestazione(griglia))
        for (const auto& [tipo, indice] : intestazione->colonne) testi.emplace_back(griglia.righe[intestazione->riga][indice]);
    return testi;
}

}  // namespace orvanta
