/*
 * Collects the text of one task, resource or assignment at a time and converts it into plan
 * entries when its element closes. Opening an element extends the path and may start a record,
 * text is filed by its depth relative to that record, and closing builds the entry and shortens
 * the path. The three event functions share one LetturaMspdi and must be called in document order,
 * with one close for each open. The length of the working day has to be known before the tasks
 * close, since their durations and lags are converted at that moment.
 */
#include "formati/piani/mspdi/elementi.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "db/core/date.hpp"
#include "db/core/numero_testo.hpp"
#include "db/core/testo.hpp"
#include "formati/piani/date_piano.hpp"

namespace orvanta {
namespace {

// Both the fallback when the file's own day length is unusable and the day in which stored lags
// are expressed.
constexpr double kMinutiGiornoApplicazione = 480;
constexpr double kMinutiGiornoSolare = 1440;

// Duration and lag formats that count elapsed time (24-hour days, every day
// of the week), with and without the estimated mark; percentage lag formats.
constexpr std::string_view kFormatiTrascorsi[] = {"4", "6", "8", "10", "12", "36", "38", "40", "42", "44"};
constexpr std::string_view kFormatiPercentuali[] = {"19", "20", "51", "52"};

// A missing value is in no list, so a duration or lag without a format counts working time.
bool tra_elenco(const std::string* valore, std::span<const std::string_view> elenco) {
    return valore && tra_ammessi(*valore, elenco);
}

// The pointer refers into `valori` and holds only while that list is unchanged. Names are unique
// there because accoda_testo_mspdi merges repeats, so the first match is the only one.
const std::string* valore(const ValoriMspdi& valori, std::string_view nome) {
    for (const auto& [chiave, testo] : valori)
        if (chiave == nome) return &testo;
    return nullptr;
}

std::optional<std::string> testo(const ValoriMspdi& valori, std::string_view nome) {
    const auto* v = valore(valori, nome);
    return v ? std::optional(*v) : std::nullopt;
}

// An absent element and one whose text is not a readable number both come out empty.
std::optional<double> numero(const ValoriMspdi& valori, std::string_view nome) {
    const auto* v = valore(valori, nome);
    return v ? leggi_numero_decimale(*v) : std::nullopt;
}

// Only the exact text "1" counts as set; an absent element, "true" or a padded "1" reads as false.
bool segno(const ValoriMspdi& valori, std::string_view nome) {
    const auto* v = valore(valori, nome);
    return v && *v == "1";
}

// A date that names no calendar day is absent, and kept for the warning.
std::optional<std::string> data(const ValoriMspdi& valori, std::string_view nome, PianoImportato& piano) {
    const auto* v = valore(valori, nome);
    if (!v) return std::nullopt;
    auto letta = leggi_data_del_piano(*v);
    if (letta.fuori_calendario) piano.date_inesistenti.push_back({piano.task.size(), std::string(rifila_vista(*v))});
    return std::move(letta.data);
}

std::optional<double> ore(const ValoriMspdi& valori, std::string_view nome) {
    const auto* v = valore(valori, nome);
    return v ? converti_durata_iso_in_ore(*v) : std::nullopt;
}

// Drops infinities and NaN, which the divisions by the day length could otherwise carry into the
// plan.
std::optional<double> finito(std::optional<double> v) {
    return v && std::isfinite(*v) ? v : std::nullopt;
}

// Converting a double outside the range of int64_t is undefined, so such values are clamped first.
// 2^63 is exact as a double while the largest int64_t is not, hence >= on the upper side; -2^63
// itself fits and is converted normally.
int64_t intero_saturato(double v) {
    constexpr double kLimite = 9223372036854775808.0;  // 2^63
    if (v >= kLimite) return std::numeric_limits<int64_t>::max();
    if (v < -kLimite) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Link types by their one-character code.
std::string tipo_collegamento(const std::string* tipo) {
    if (tipo && tipo->size() == 1) {
        switch ((*tipo)[0]) {
            case '0': return "FF";
            case '2': return "SF";
            case '3': return "SS";
            default: break;
        }
    }
    return "FS";
}

// Appends one task, or nothing for the rows skipped below. Values that are absent or unreadable
// stay empty instead of rejecting the task, and a missing name only leaves a warning.
void costruisci_task(const ElementoMspdi& e, double minuti_giorno, PianoImportato& piano) {
    const auto& v = e.valori;
    const auto* uid = valore(v, "UID");
    // UID 0 is the project's own summary row, IsNull a blank row of the sheet.
    if (!uid || *uid == "0" || segno(v, "IsNull")) return;

    TaskPiano t;
    t.uid = *uid;
    t.predecessori = leggi_predecessor_link(e.collegamenti, t.uid, minuti_giorno, piano.avvisi);

    // Durations and slack count the file's working day, or 24-hour days for
    // an elapsed duration; either way one such day is one working day here.
    const double ore_giorno =
        (tra_elenco(valore(v, "DurationFormat"), kFormatiTrascorsi) ? kMinutiGiornoSolare : minuti_giorno) / 60;
    // Slack is in tenths of a minute: with a 480-minute day, 4800 is 480 minutes, 8 hours, 1 day.
    if (const auto margine = numero(v, "TotalSlack")) t.margine_totale_giorni = finito(*margine / 10 / 60 / ore_giorno);

    if (const auto* nome = valore(v, "Name")) {
        t.nome = *nome;
    } else {
        piano.avvisi.push_back("task UID " + t.uid + " senza nome: importato comunque");
    }
    t.wbs = testo(v, "WBS");
    t.riepilogo = segno(v, "Summary");
    t.milestone = segno(v, "Milestone");
    t.critico = segno(v, "Critical");
    // The task is appended last: until then piano.task.size() is its place.
    t.inizio = data(v, "Start", piano);
    t.fine = data(v, "Finish", piano);
    if (const auto durata = ore(v, "Duration")) {
        // A negative duration is set aside with the task's position and its original text, and the
        // task keeps no duration. Otherwise 48 hours make 6 days of 480 minutes, or 2 days when
        // the format is an elapsed one.
        if (*durata < 0)
            piano.durate_negative.push_back({piano.task.size(), std::string(rifila_vista(*valore(v, "Duration")))});
        else t.durata_giorni = finito(*durata / ore_giorno);
    }
    t.pct_completamento = numero(v, "PercentComplete");
    t.inizio_effettivo = data(v, "ActualStart", piano);
    t.fine_effettiva = data(v, "ActualFinish", piano);
    t.lavoro_ore = ore(v, "Work");
    // The format writes currency in hundredths.
    if (const auto costo = numero(v, "Cost")) t.costo = *costo / 100;
    piano.task.push_back(std::move(t));
}

void costruisci_risorsa(const ElementoMspdi& e, PianoImportato& piano) {
    const auto& v = e.valori;
    const auto* uid = valore(v, "UID");
    if (!uid || *uid == "0") return;
    RisorsaPiano r;
    r.uid = *uid;
    r.nome = testo(v, "Name").value_or("");
    const auto* tipo = valore(v, "Type");
    // A missing or unknown type falls back to "lavoro".
    r.tipo = tipo && *tipo == "0" ? "materiale" : tipo && *tipo == "2" ? "costo" : "lavoro";
    r.tariffa = numero(v, "StandardRate");
    r.tariffa_straordinario = numero(v, "OvertimeRate");
    // Cost per use is in hundredths, so 1250 becomes 12.5, whereas the two rates above are taken
    // as written.
    if (const auto per_uso = numero(v, "CostPerUse")) r.costo_per_uso = *per_uso / 100;
    piano.risorse.push_back(std::move(r));
}

void costruisci_assegnazione(const ElementoMspdi& e, PianoImportato& piano) {
    const auto& v = e.valori;
    const auto* task = valore(v, "TaskUID");
    const auto* risorsa = valore(v, "ResourceUID");
    // 65535, and -65535 in newer files, mark a task without a resource.
    if (!task || !risorsa || *risorsa == "65535" || *risorsa == "-65535" || *task == "0") return;
    // Units that are absent or unreadable count as one full unit.
    piano.assegnazioni.push_back({*task, *risorsa, numero(v, "Units").value_or(1.0)});
}

}  // namespace

// Slots at or past lunghezza_ hold names of closed levels and are overwritten here. Adding a slot
// can move the stored strings, so views obtained earlier from nome() or cima() must not be used
// after this call.
void PercorsoElementi::entra(std::string_view nome) {
    if (lunghezza_ == nomi_.size()) nomi_.emplace_back();
    nomi_[lunghezza_++].assign(nome);
}

void PercorsoElementi::esci() {
    if (lunghezza_ > 0) --lunghezza_;
}

std::string_view nome_locale(std::string_view nome) {
    const auto due_punti = nome.find(':');
    return due_punti == std::string_view::npos ? nome : nome.substr(due_punti + 1);
}

// Starts a record only when none is open, so a Task nested inside another record is treated as
// part of that record.
void apri_elemento_mspdi(LetturaMspdi& l, std::string_view nome) {
    // Taken before entering, so that prima - 1 is the level of the parent.
    const std::size_t prima = l.percorso.lunghezza();
    l.percorso.entra(nome);
    if (!l.aperto) {
        if (prima == 0) return;
        const auto genitore = l.percorso.nome(prima - 1);
        std::optional<TipoElementoMspdi> tipo;
        if (nome == "Task" && genitore == "Tasks") tipo = TipoElementoMspdi::Task;
        else if (nome == "Resource" && genitore == "Resources") tipo = TipoElementoMspdi::Risorsa;
        else if (nome == "Assignment" && genitore == "Assignments") tipo = TipoElementoMspdi::Assegnazione;
        // For Project/Tasks/Task `prima` is 2 and the record's depth 3: its fields lie at length
        // 4, and those of its links at 5.
        if (tipo) l.aperto = ElementoMspdi{*tipo, prima + 1, {}, {}};
    } else if (prima == l.aperto->profondita && nome == "PredecessorLink") {
        // The map is added when the link opens, so the text that follows goes to the last one; a
        // link without text leaves an empty map.
        l.aperto->collegamenti.emplace_back();
    }
}

// Files text by where the path stands. Text may arrive in several pieces, so it is appended and
// never replaces what is there.
void accoda_testo_mspdi(LetturaMspdi& l, std::string_view testo) {
    const std::size_t n = l.percorso.lunghezza();
    if (!l.aperto) {
        // Length 2 means a direct child of the root; the same name deeper in the document is
        // ignored.
        if (n == 2 && l.percorso.cima() == "MinutesPerDay") l.testo_minuti_giorno += testo;
        return;
    }
    auto accoda = [&](ValoriMspdi& valori) {
        const auto nome = l.percorso.cima();
        // The text usually belongs to the child met last.
        if (!valori.empty() && valori.back().first == nome) {
            valori.back().second += testo;
            return;
        }
        // A child repeated after other siblings is joined to its earlier text, which keeps each
        // name unique in the list.
        const auto trovato = std::find_if(valori.begin(), valori.end(), [&](const auto& c) { return c.first == nome; });
        if (trovato != valori.end()) trovato->second += testo;
        else valori.emplace_back(nome, testo);
    };
    const std::size_t profondita = l.aperto->profondita;
    if (n == profondita + 1) {
        // Text two levels down is kept only under PredecessorLink, so the Start of a nested
        // Baseline cannot mix with the Start of the task.
        accoda(l.aperto->valori);
    } else if (n == profondita + 2 && l.percorso.nome(n - 2) == "PredecessorLink" && !l.aperto->collegamenti.empty()) {
        accoda(l.aperto->collegamenti.back());
    }
}

// An element without content must also pass through here, or the path would keep its name and
// every later depth would be off by one.
void chiudi_elemento_mspdi(LetturaMspdi& l) {
    const std::size_t n = l.percorso.lunghezza();
    if (n == 0) return;
    if (!l.aperto && n == 2 && l.percorso.cima() == "MinutesPerDay") {
        // A day is more than nothing and at most 24 hours; anything else is unreadable.
        const auto minuti = leggi_numero_decimale(l.testo_minuti_giorno);
        // Affects only the tasks that close from now on; those already built keep the conversion
        // they had.
        l.minuti_giorno = minuti && *minuti > 0 && *minuti <= kMinutiGiornoSolare ? *minuti : kMinutiGiornoApplicazione;
        // Cleared so that a second occurrence is read by itself and not joined to the first.
        l.testo_minuti_giorno.clear();
    }
    l.percorso.esci();
    // `n` still counts the element just closed, so it equals the record's depth only when the
    // record's own element ends, not one of its children.
    if (!l.aperto || n != l.aperto->profondita) return;
    const ElementoMspdi elemento = std::move(*l.aperto);
    // The slot is freed before building, so the next sibling can open a record of its own.
    l.aperto.reset();
    switch (elemento.tipo) {
        case TipoElementoMspdi::Task: costruisci_task(elemento, l.minuti_giorno, l.piano); break;
        case TipoElementoMspdi::Risorsa: costruisci_risorsa(elemento, l.piano); break;
        case TipoElementoMspdi::Assegnazione: costruisci_assegnazione(elemento, l.piano); break;
    }
}

// Keeps the order of the links and skips those that name no predecessor. A link with no readable
// lag is kept with a lag of 0.
std::vector<PredecessorePiano> leggi_predecessor_link(const std::vector<ValoriMspdi>& collegamenti,
                                                      const std::string& uid_task, double minuti_giorno,
                                                      std::vector<std::string>& avvisi) {
    std::vector<PredecessorePiano> predecessori;
    for (const auto& c : collegamenti) {
        const auto* uid = valore(c, "PredecessorUID");
        if (!uid) continue;
        PredecessorePiano p{*uid, tipo_collegamento(valore(c, "Type")), 0};
        const auto* formato = valore(c, "LagFormat");
        const auto decimi = numero(c, "LinkLag");  // tenths of a minute
        if (tra_elenco(formato, kFormatiPercentuali)) {
            // The link itself is still added, with a lag of 0; a percentage of zero loses nothing
            // and so draws no warning.
            if (decimi && *decimi != 0)
                avvisi.push_back("task " + uid_task + ": ritardo percentuale dal predecessore " + *uid + " non importato");
        } else if (decimi) {
            double minuti = *decimi / 10;
            const double giorno = tra_elenco(formato, kFormatiTrascorsi) ? kMinutiGiornoSolare : minuti_giorno;
            // With a 420-minute day, a lag of 4200 tenths is 420 minutes, one day, and becomes 420
            // * 480 / 420 = 480. An elapsed lag of 14400 tenths is 1440 minutes and also becomes
            // 480.
            if (giorno != kMinutiGiornoApplicazione) minuti = minuti * kMinutiGiornoApplicazione / giorno;
            // Halves round away from zero: 5 tenths are 0.5 minutes and give 1.
            p.ritardo_minuti = intero_saturato(std::round(minuti));
        }
        predecessori.push_back(std::move(p));
    }
    return predecessori;
}

}  // namespace orvanta
