/*
 * Reads a grid of cell texts into a plan, one task for each row below the header that has both a
 * name and a UID. The header is found first, and Lettura fixes where each kind of column stands.
 * The date columns are then scanned whole, since one date can settle the day and month order of
 * the others, and only after that does a single pass over the rows build tasks, links, resources
 * and assignments. Lettura, the date columns and the set of resource names hold views or
 * references into the grid, which must stay unchanged until the plan, which owns its strings, is
 * returned.
 */
#include "formati/piani/tabular/griglia_in_piano.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "db/core/errore.hpp"
#include "db/core/testo.hpp"
#include "formati/piani/tabular/intestazione.hpp"
#include "formati/piani/tabular/valori.hpp"

namespace orvanta {
namespace {

// margineTotale is the last kind.
constexpr std::size_t kTipiColonna = static_cast<std::size_t>(TipoColonna::margineTotale) + 1;

// Typed access to a row by kind of column. It keeps references to the grid and the header, so both
// must outlive it.
struct Lettura {
    const Griglia& griglia;
    const IntestazioneRilevata& intestazione;
    std::array<std::optional<std::size_t>, kTipiColonna> colonne;  // by kind, looked up once

    Lettura(const Griglia& g, const IntestazioneRilevata& i) : griglia(g), intestazione(i) {
        // The enumerators of TipoColonna serve as indexes here, so they must run from zero without
        // gaps.
        for (std::size_t k = 0; k < kTipiColonna; ++k) colonne[k] = i.colonna(static_cast<TipoColonna>(k));
    }

    // A view into the grid: the cells outlive the reading.
    std::optional<std::string_view> cella(RigaGriglia riga, TipoColonna tipo) const {
        const auto colonna = colonne[static_cast<std::size_t>(tipo)];
        // A row may be shorter than the header. A missing column, a missing cell and a cell of
        // blanks all read as absent, so callers need just one test.
        if (!colonna || *colonna >= riga.size()) return std::nullopt;
        const std::string_view testo = rifila_vista(riga[*colonna]);
        if (testo.empty()) return std::nullopt;
        return testo;
    }

    std::optional<std::string> testo(RigaGriglia riga, TipoColonna tipo) const {
        const auto vista = cella(riga, tipo);
        return vista ? std::optional<std::string>(*vista) : std::nullopt;
    }

    std::optional<double> numero(RigaGriglia riga, TipoColonna tipo) const {
        const auto testo = cella(riga, tipo);
        // In a grid with punto_migliaia set, "1.234" is 1234; the flag has to go with every number
        // and duration read from a column.
        return testo ? analizza_numero(*testo, griglia.punto_migliaia) : std::nullopt;
    }

    std::optional<double> durata(RigaGriglia riga, TipoColonna tipo) const {
        const auto testo = cella(riga, tipo);
        return testo ? durata_in_giorni(*testo, griglia.punto_migliaia) : std::nullopt;
    }

    bool si_no(RigaGriglia riga, TipoColonna tipo) const {
        const auto testo = cella(riga, tipo);
        // An absent cell counts as no.
        return testo && analizza_si_no(*testo);
    }
};

// A date column read once, before the tasks: each distinct text parsed once,
// every row below the header pointing at its text's date. Plans repeat the
// same few hundred dates over thousands of rows. The column is read month
// first when every date in it whose order can be told reads that way and at
// least one reads only that way (12/31/2025).
class ColonnaDate {
public:
    ColonnaDate(const Lettura& lettura, TipoColonna tipo) : prima_riga_(lettura.intestazione.riga + 1) {
        const auto colonna = lettura.colonne[static_cast<std::size_t>(tipo)];
        // With no such column the index stays empty, and indice then answers kVuota for every row.
        if (!colonna) return;
        const auto& righe = lettura.griglia.righe;
        std::unordered_map<std::string_view, std::size_t> posti;  // text -> its place in `testi_`
        bool solo_mese = false;
        bool contrario = false;
        indici_.reserve(righe.size() - prima_riga_);
        for (std::size_t r = prima_riga_; r < righe.size(); ++r) {
            const auto testo = lettura.cella(righe[r], tipo);
            if (!testo) {
                indici_.push_back(kVuota);
                continue;
            }
            // The place offered is the one the push_back below will fill; for a text already seen,
            // try_emplace keeps the earlier place.
            const auto [voce, nuova] = posti.try_emplace(*testo, testi_.size());
            indici_.push_back(voce->second);
            if (!nuova) continue;
            testi_.push_back(*testo);
            // One date that reads only day first settles the matter, so later texts are collected
            // but no longer examined.
            if (contrario) continue;
            switch (ordine_data(*testo)) {
                case OrdineData::soloMesePrima: solo_mese = true; break;
                case OrdineData::soloGiornoPrima: contrario = true; break;
                default: break;
            }
        }
        // Parsing waits until here because the last row can still change the order. With
        // 12/31/2025 in the column, 03/04/2025 is read month first; if 31/12/2025 is there too,
        // the whole column goes back to day first.
        const bool mese_prima = solo_mese && !contrario;
        date_.reserve(testi_.size());
        for (const std::string_view testo : testi_) date_.push_back(analizza_data(testo, mese_prima));
        // Kept by row and not by text: the same digits could also stand in a cell that is not a
        // date.
        for (const auto& [riga, c] : lettura.griglia.date_inesistenti)
            if (c == *colonna && riga >= prima_riga_) seriali_inesistenti_.insert(riga);
    }

    /// The date of grid row `r`, below the header.
    const std::optional<std::string>& data(std::size_t r) const {
        // Gives the returned reference something lasting to refer to when the row has no date.
        static const std::optional<std::string> kNessuna;
        const std::size_t i = indice(r);
        return i != kVuota ? date_[i].data : kNessuna;
    }

    /// How row `r` writes a date that names no calendar day; none when its
    /// date exists or its cell holds no date at all.
    std::optional<std::string> inesistente(std::size_t r) const {
        const std::size_t i = indice(r);
        if (i == kVuota) return std::nullopt;
        // The serial comes first because such a cell's text is just a number: serial 0 is reported
        // as "seriale 0", where a bare "0" would not tell what it was.
        if (!seriali_inesistenti_.empty() && seriali_inesistenti_.contains(r))
            return "seriale " + std::string(testi_[i]);
        if (date_[i].fuori_calendario) return std::string(testi_[i]);
        return std::nullopt;
    }

private:
    // Marks an empty cell; no place in testi_ can reach this value.
    static constexpr std::size_t kVuota = std::numeric_limits<std::size_t>::max();
    std::size_t indice(std::size_t r) const {
        // For a row above prima_riga_ the unsigned subtraction wraps to a huge number, which the
        // bound below turns into kVuota.
        const std::size_t i = r - prima_riga_;
        return i < indici_.size() ? indici_[i] : kVuota;
    }
    std::size_t prima_riga_;
    std::vector<std::size_t> indici_;  // per row from `prima_riga_`: its text's place, kVuota for an empty cell
    std::vector<std::string_view> testi_;  // distinct, views into the grid
    std::vector<DataDigitata> date_;  // per distinct text
    std::unordered_set<std::size_t> seriali_inesistenti_;  // grid rows of date cells whose serial names no day
};

// Rounds to the nearest minute and stops at the int64 limits, since casting a double outside them
// is undefined. kMassimo becomes 2^63 as a double, hence the >= in the test.
int64_t minuti_saturati(double minuti) {
    const double arrotondati = std::round(minuti);
    constexpr double kMassimo = 9223372036854775807.0;
    if (arrotondati >= kMassimo) return std::numeric_limits<int64_t>::max();
    if (arrotondati <= -kMassimo) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(arrotondati);
}

// Each piece at ";" and ",", trimmed and not empty, to `fai`; a "," between
// two digits after the piece's "+" or "-" is the decimal comma of a lag
// ("5FS+1,5"). Views into `testo`.
template <typename Fai>
void per_ogni_predecessore(std::string_view testo, Fai&& fai) {
    // In "5FS+1,5;7" the plus sets ritardo, so the comma between 1 and 5 stays and the pieces are
    // "5FS+1,5" and "7". In "5,7" no sign has come, so the comma separates. Each separator clears
    // ritardo for the next piece.
    std::size_t inizio = 0;
    bool ritardo = false;
    const auto chiudi = [&](std::size_t fine) {
        const auto pezzo = rifila_vista(testo.substr(inizio, fine - inizio));
        if (!pezzo.empty()) fai(pezzo);
    };
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        const bool decimale = c == ',' && ritardo && i > 0 && cifra_decimale(testo[i - 1]) && i + 1 < testo.size() &&
                              cifra_decimale(testo[i + 1]);
        if ((c == ';' || c == ',') && !decimale) {
            chiudi(i);
            inizio = i + 1;
            ritardo = false;
        } else if (c == '+' || c == '-') {
            ritardo = true;
        }
    }
    // The last piece has no separator after it.
    chiudi(testo.size());
}

// Looks at the first two characters only, in either case, and leaves the rest to the caller. Null
// means no type is written there, and the caller then keeps "FS".
const char* tipo_legame(std::string_view due) {
    if (due.size() < 2) return nullptr;
    const auto maiuscola = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    const char a = maiuscola(due[0]), b = maiuscola(due[1]);
    if (a == 'F' && b == 'S') return "FS";
    if (a == 'S' && b == 'S') return "SS";
    if (a == 'F' && b == 'F') return "FF";
    if (a == 'S' && b == 'F') return "SF";
    // Italian: fine-inizio, inizio-inizio, inizio-fine.
    if (a == 'F' && b == 'I') return "FS";
    // Fine-fine needs no line of its own, as its letters are already matched above.
    if (a == 'I' && b == 'I') return "SS";
    if (a == 'I' && b == 'F') return "SF";
    return nullptr;
}

// Adds the links of one cell to the task. A piece with no leading digits is warned of and dropped,
// while one whose lag cannot be read is warned of and kept with a lag of zero.
void leggi_predecessori(std::string_view testo, std::size_t numero_riga, TaskPiano& task,
                        std::vector<std::string>& avvisi, bool punto_migliaia) {
    // At most one link a separator and one more.
    task.predecessori.reserve(task.predecessori.size() + 1 +
                              static_cast<std::size_t>(std::count_if(testo.begin(), testo.end(), [](char c) {
                                  return c == ';' || c == ',';
                              })));
    per_ogni_predecessore(testo, [&](std::string_view pezzo) {
        // The leading digits are the predecessor's UID, kept as written. "7FI-1,5" splits into UID
        // "7", type "FS" and the rest "-1,5"; a lag read as 1.5 days then gives -720 minutes.
        std::size_t cifre = 0;
        while (cifre < pezzo.size() && cifra_decimale(pezzo[cifre])) ++cifre;
        if (cifre == 0) {
            avvisi.push_back("riga " + std::to_string(numero_riga) + ": predecessore «" + std::string(pezzo) +
                             "» non riconosciuto");
            return;
        }
        PredecessorePiano p{std::string(pezzo.substr(0, cifre)), "FS", 0};
        std::string_view resto = rifila_vista(pezzo.substr(cifre));
        if (const char* tipo = tipo_legame(resto)) {
            p.tipo = tipo;
            resto = rifila_vista(resto.substr(2));
        }
        if (!resto.empty()) {
            // The first character alone decides between lag and lead. The signs are then skipped,
            // so the duration is read without one and negated afterwards; a sign with nothing
            // after it counts as unreadable.
            const bool anticipo = resto[0] == '-';
            const auto segni = resto.find_first_not_of("+-");
            const auto giorni =
                segni == std::string_view::npos ? std::nullopt : durata_in_giorni(resto.substr(segni), punto_migliaia);
            if (giorni)
                p.ritardo_minuti = minuti_saturati((anticipo ? -*giorni : *giorni) * 480.0);
            else
                avvisi.push_back("riga " + std::to_string(numero_riga) + ": ritardo di «" + std::string(pezzo) +
                                 "» non riconosciuto");
        }
        task.predecessori.push_back(std::move(p));
    });
}

// Each piece at ";" and ",", trimmed and not empty, to `fai`.
template <typename Fai>
void per_ogni_risorsa(std::string_view testo, Fai&& fai) {
    std::size_t inizio = 0;
    // Runs one step past the end so that the last piece is closed like the others.
    for (std::size_t i = 0; i <= testo.size(); ++i) {
        if (i < testo.size() && testo[i] != ';' && testo[i] != ',') continue;
        const std::string_view pezzo = rifila_vista(testo.substr(inizio, i - inizio));
        if (!pezzo.empty()) fai(pezzo);
        inizio = i + 1;
    }
}

}  // namespace

namespace {

// A column read as empty where the file holds formulas (an xls keeps no
// result the reader can give): the costs or dates would be lost silently.
void avvisa_formule_senza_valore(const Griglia& griglia, const IntestazioneRilevata& intestazione,
                                 std::vector<std::string>& avvisi) {
    // Counts per column, leaving out formulas in the header row or above it, which hold no task
    // data.
    std::map<std::size_t, std::size_t> per_colonna;
    for (const auto& [riga, colonna] : griglia.formule_senza_valore)
        if (riga > intestazione.riga) ++per_colonna[colonna];
    const RigaGriglia titoli = griglia.righe[intestazione.riga];
    // Only columns the header recognised are warned of; the plan loses nothing from the others.
    for (const auto& [tipo, colonna] : intestazione.colonne) {
        const auto it = per_colonna.find(colonna);
        if (it == per_colonna.end()) continue;
        // The header row can be shorter than the column index, and the title is then left blank.
        const std::string nome = colonna < titoli.size() ? std::string(rifila_vista(titoli[colonna])) : std::string();
        avvisi.push_back("colonna «" + nome + "»: " + std::to_string(it->second) +
                         (it->second == 1 ? " cella con una formula" : " celle con formule") +
                         " senza un valore leggibile, importate vuote: salva il file come xlsx e importa quello");
    }
}

}  // namespace

// Throws when no header is found, when the header has no UID column, or when no row yields a task.
// The fields formato, tipo_import and hash_file are left empty here.
PianoImportato griglia_in_piano(const Griglia& griglia) {
    const auto intestazione = rileva_intestazione(griglia);
    if (!intestazione)
        throw ErroreComando("intestazione non riconosciuta: servono almeno le colonne Nome e UID/ID");
    if (!intestazione->colonna(TipoColonna::uid))
        throw ErroreComando("colonna UID/ID non trovata: serve per collegare predecessori e assegnazioni");
    // Must come before the date columns, which find their cells through it.
    const Lettura lettura(griglia, *intestazione);
    const ColonnaDate inizio(lettura, TipoColonna::inizio);
    const ColonnaDate fine(lettura, TipoColonna::fine);
    const ColonnaDate inizio_effettivo(lettura, TipoColonna::inizioEffettivo);
    const ColonnaDate fine_effettiva(lettura, TipoColonna::fineEffettiva);

    PianoImportato piano;
    const std::size_t righe_dati = griglia.righe.size() - intestazione->riga - 1;
    piano.task.reserve(righe_dati);
    // Plans assign about a resource a task: room for that many at once.
    if (intestazione->colonna(TipoColonna::risorse)) piano.assegnazioni.reserve(righe_dati);
    std::unordered_set<std::string_view> nomi_risorse;  // views into the grid
    for (std::size_t r = intestazione->riga + 1; r < griglia.righe.size(); ++r) {
        const RigaGriglia riga = griglia.righe[r];
        // Warnings count grid rows from one.
        const std::size_t numero_riga = r + 1;
        const auto nome = lettura.cella(riga, TipoColonna::nome);
        // A row without a name is passed over in silence, whereas one with a name but no UID
        // leaves a warning, since a task is being lost.
        if (!nome) continue;
        const auto uid = lettura.cella(riga, TipoColonna::uid);
        if (!uid) {
            piano.avvisi.push_back("riga " + std::to_string(numero_riga) + " (" + std::string(*nome) +
                                   "): UID mancante, riga scartata");
            continue;
        }
        // Built in place: nothing below drops the row.
        TaskPiano& task = piano.task.emplace_back();
        task.uid = std::string(*uid);
        task.nome = std::string(*nome);
        if (const auto predecessori = lettura.cella(riga, TipoColonna::predecessori))
            leggi_predecessori(*predecessori, numero_riga, task, piano.avvisi, griglia.punto_migliaia);
        task.durata_giorni = lettura.durata(riga, TipoColonna::durata);
        if (task.durata_giorni && *task.durata_giorni < 0) {
            // The task just added is the last one, so its place is size() - 1. The text is noted
            // before the value is cleared, so that the cell can still be quoted.
            piano.durate_negative.push_back(
                {piano.task.size() - 1, std::string(*lettura.cella(riga, TipoColonna::durata))});
            task.durata_giorni.reset();
        }
        task.pct_completamento = lettura.numero(riga, TipoColonna::completamento);
        task.wbs = lettura.testo(riga, TipoColonna::wbs);
        task.riepilogo = lettura.si_no(riga, TipoColonna::riepilogo);
        task.milestone = lettura.si_no(riga, TipoColonna::milestone);
        task.critico = lettura.si_no(riga, TipoColonna::critico);
        // The date columns take the grid row, not the task's place; the two drift apart as soon as
        // a row is skipped.
        task.inizio = inizio.data(r);
        task.fine = fine.data(r);
        task.inizio_effettivo = inizio_effettivo.data(r);
        task.fine_effettiva = fine_effettiva.data(r);
        // The fixed order of the columns keeps the entries in task order, with up to four for one
        // task.
        for (const ColonnaDate* colonna : {&inizio, &fine, &inizio_effettivo, &fine_effettiva})
            if (auto testo = colonna->inesistente(r))
                piano.date_inesistenti.push_back({piano.task.size() - 1, std::move(*testo)});
        // A negative margin is kept, unlike a negative duration.
        task.margine_totale_giorni = lettura.durata(riga, TipoColonna::margineTotale);
        task.lavoro_ore = lettura.numero(riga, TipoColonna::lavoro);
        task.costo = lettura.numero(riga, TipoColonna::costo);

        const auto risorse = lettura.cella(riga, TipoColonna::risorse);
        // Ends the row here, so a field read after this line would be missed for tasks without
        // resources.
        if (!risorse) continue;
        per_ogni_risorsa(*risorse, [&](std::string_view pezzo) {
            std::string_view nome_risorsa = pezzo;
            double unita = 1.0;
            // In "Rossi[50%]" the name ends at the bracket, and a 50 read after it gives 0.5
            // units. If no number can be read there, the units stay at 1.0.
            if (const auto parentesi = pezzo.find('['); parentesi != std::string_view::npos) {
                nome_risorsa = rifila_vista(pezzo.substr(0, parentesi));
                if (const auto percento = analizza_numero(pezzo.substr(parentesi + 1))) unita = *percento / 100.0;
            }
            // A resource is added the first time its exact name appears and serves as its own UID;
            // later mentions add only assignments.
            if (nomi_risorse.insert(nome_risorsa).second)
                piano.risorse.push_back(
                    RisorsaPiano{std::string(nome_risorsa), std::string(nome_risorsa), "lavoro", {}, {}, {}});
            piano.assegnazioni.push_back(AssegnazionePiano{task.uid, std::string(nome_risorsa), unita});
        });
    }
    if (piano.task.empty()) throw ErroreComando("nessuna riga di attività trovata sotto l'intestazione");
    // Comes after the rows, so these warnings follow those about single rows.
    avvisa_formule_senza_valore(griglia, *intestazione, piano.avvisi);
    return piano;
}

}  // namespace orvanta
