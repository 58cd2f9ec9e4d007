/*
 * Turns a grid of cell texts into a plan of tasks, predecessor links, resources, assignments and
 * warnings. The header row is detected first and tells which column holds which kind of value. The
 * date columns are then scanned whole to settle day or month first, and only after that are the
 * rows below the header read, through the same reader. A row without a name or UID yields no task,
 * while an unreadable predecessor or lag only adds a warning. A missing header, a missing UID
 * column or a grid without tasks ends the import with ErroreComando.
 */
#include "db/import/tabular/griglia_in_piano.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "db/core/errore.hpp"
#include "db/core/testo.hpp"
#include "db/import/tabular/intestazione.hpp"
#include "db/import/tabular/valori.hpp"

namespace orvanta {
namespace {

constexpr TipoColonna kColonneData[] = {TipoColonna::inizio, TipoColonna::fine, TipoColonna::inizioEffettivo,
                                        TipoColonna::fineEffettiva};

// margineTotale is the last kind.
constexpr std::size_t kTipiColonna = static_cast<std::size_t>(TipoColonna::margineTotale) + 1;

// Holds references, so the grid and the header must outlive it. mese_prima stays empty until
// colonne_mese_prima has run over the same object, so data() is to be called only after that.
struct Lettura {
    const Griglia& griglia;
    const IntestazioneRilevata& intestazione;
    std::vector<TipoColonna> mese_prima;  // date columns written month first
    // Indexed by the kind's number without a bounds check: a kind added after margineTotale needs
    // kTipiColonna raised too.
    std::array<std::optional<std::size_t>, kTipiColonna> colonne;  // by kind, looked up once

    Lettura(const Griglia& g, const IntestazioneRilevata& i) : griglia(g), intestazione(i) {
        for (std::size_t k = 0; k < kTipiColonna; ++k) colonne[k] = i.colonna(static_cast<TipoColonna>(k));
    }

    // No value when the header lacks the column, the row is too short to reach it or the trimmed
    // cell is empty; callers cannot tell the three apart.
    std::optional<std::string> cella(const RigaGriglia& riga, TipoColonna tipo) const {
        const auto colonna = colonne[static_cast<std::size_t>(tipo)];
        if (!colonna || *colonna >= riga.size()) return std::nullopt;
        std::string testo = rifila(riga[*colonna]);
        if (testo.empty()) return std::nullopt;
        return testo;
    }

    // With punto_migliaia set, "1.234" is 1234. A text that cannot be read becomes an absent
    // value, without a warning.
    std::optional<double> numero(const RigaGriglia& riga, TipoColonna tipo) const {
        const auto testo = cella(riga, tipo);
        return testo ? analizza_numero(*testo, griglia.punto_migliaia) : std::nullopt;
    }

    std::optional<double> durata(const RigaGriglia& riga, TipoColonna tipo) const {
        const auto testo = cella(riga, tipo);
        return testo ? durata_in_giorni(*testo, griglia.punto_migliaia) : std::nullopt;
    }

    bool si_no(const RigaGriglia& riga, TipoColonna tipo) const {
        const auto testo = cella(riga, tipo);
        return testo && analizza_si_no(*testo);
    }

    std::optional<std::string> data(const RigaGriglia& riga, TipoColonna tipo) const {
        const auto testo = cella(riga, tipo);
        if (!testo) return std::nullopt;
        const bool mese = std::find(mese_prima.begin(), mese_prima.end(), tipo) != mese_prima.end();
        return analizza_data(*testo, mese);
    }
};

// A column is read month first when every date in it whose order can be
// told reads that way and at least one reads only that way (12/31/2025).
std::vector<TipoColonna> colonne_mese_prima(const Lettura& lettura) {
    std::vector<TipoColonna> esito;
    for (const TipoColonna tipo : kColonneData) {
        if (!lettura.intestazione.colonna(tipo)) continue;
        bool solo_mese = false;
        bool contrario = false;
        // One day-first date such as 31/12/2025 settles the column and stops the scan. In a column
        // of just 12/31/2025 and 03/04/2025 the first sets solo_mese and the second tells nothing,
        // so both are later read month first.
        for (std::size_t r = lettura.intestazione.riga + 1; r < lettura.griglia.righe.size() && !contrario; ++r) {
            const auto testo = lettura.cella(lettura.griglia.righe[r], tipo);
            if (!testo) continue;
            switch (ordine_data(*testo)) {
                case OrdineData::soloMesePrima: solo_mese = true; break;
                case OrdineData::soloGiornoPrima: contrario = true; break;
                default: break;
            }
        }
        if (solo_mese && !contrario) esito.push_back(tipo);
    }
    return esito;
}

// Rounds to the nearest minute, halves away from zero, and clamps what int64_t cannot hold, since
// casting such a double is undefined. kMassimo is stored as 2^63, the nearest double and one above
// the largest int64_t, hence ">=" and not ">".
int64_t minuti_saturati(double minuti) {
    const double arrotondati = std::round(minuti);
    constexpr double kMassimo = 9223372036854775807.0;
    if (arrotondati >= kMassimo) return std::numeric_limits<int64_t>::max();
    if (arrotondati <= -kMassimo) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(arrotondati);
}

bool cifra(char c) { return c >= '0' && c <= '9'; }

// Pieces at ";" and ","; a "," between two digits after the piece's "+" or
// "-" is the decimal comma of a lag ("5FS+1,5").
std::vector<std::string> pezzi_predecessori(const std::string& testo) {
    std::vector<std::string> pezzi;
    std::string pezzo;
    bool ritardo = false;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        // In "5FS+1,5;7" the "+" sets ritardo, so the comma between 1 and 5 stays in the piece and
        // the result is "5FS+1,5" and "7". In "3,4" no sign came before, so the comma splits.
        const bool decimale = c == ',' && ritardo && i > 0 && cifra(testo[i - 1]) && i + 1 < testo.size() &&
                              cifra(testo[i + 1]);
        if ((c == ';' || c == ',') && !decimale) {
            pezzi.push_back(rifila(pezzo));
            pezzo.clear();
            ritardo = false;
            continue;
        }
        if (c == '+' || c == '-') ritardo = true;
        pezzo += c;
    }
    pezzi.push_back(rifila(pezzo));
    // Doubled or trailing separators leave empty pieces, which would otherwise be reported as
    // unrecognised predecessors.
    std::erase(pezzi, std::string());
    return pezzi;
}

// Looks at the first two characters only, in either case; the caller cuts them off and reads the
// rest as the lag. FF is the same in both notations.
std::optional<std::string> tipo_legame(std::string_view due) {
    if (due.size() < 2) return std::nullopt;
    std::string t{static_cast<char>(std::toupper(static_cast<unsigned char>(due[0]))),
                  static_cast<char>(std::toupper(static_cast<unsigned char>(due[1])))};
    if (t == "FS" || t == "SS" || t == "FF" || t == "SF") return t;
    // Italian: fine-inizio, inizio-inizio, inizio-fine.
    if (t == "FI") return "FS";
    if (t == "II") return "SS";
    if (t == "IF") return "SF";
    return std::nullopt;
}

// Each piece is a UID in digits, an optional link type and an optional signed lag in days of 480
// minutes. "12FF-2" gives UID "12", type FF and -2 * 480 = -960 minutes; a bare "12" is FS with no
// lag. A piece that does not start with a digit is warned about and dropped, while an unreadable
// lag is warned about and the link kept with lag 0.
void leggi_predecessori(const std::string& testo, std::size_t numero_riga, TaskPiano& task,
                        std::vector<std::string>& avvisi, bool punto_migliaia) {
    const std::string riga = std::to_string(numero_riga);
    for (const std::string& pezzo : pezzi_predecessori(testo)) {
        std::size_t cifre = 0;
        while (cifre < pezzo.size() && cifra(pezzo[cifre])) ++cifre;
        if (cifre == 0) {
            avvisi.push_back("riga " + riga + ": predecessore «" + pezzo + "» non riconosciuto");
            continue;
        }
        PredecessorePiano p{pezzo.substr(0, cifre), "FS", 0};
        std::string resto = rifila(std::string_view(pezzo).substr(cifre));
        if (const auto tipo = tipo_legame(resto)) {
            p.tipo = *tipo;
            resto = rifila(std::string_view(resto).substr(2));
        }
        if (!resto.empty()) {
            const bool anticipo = resto[0] == '-';
            const auto segni = resto.find_first_not_of("+-");
            const auto giorni =
                segni == std::string::npos ? std::nullopt : durata_in_giorni(resto.substr(segni), punto_migliaia);
            if (giorni)
                p.ritardo_minuti = minuti_saturati((anticipo ? -*giorni : *giorni) * 480.0);
            else
                avvisi.push_back("riga " + riga + ": ritardo di «" + pezzo + "» non riconosciuto");
        }
        task.predecessori.push_back(std::move(p));
    }
}

std::vector<std::string> pezzi_risorse(const std::string& testo) {
    std::vector<std::string> pezzi;
    std::size_t inizio = 0;
    for (;;) {
        // After the last separator fine is npos, and substr clamps the huge count to the end of
        // the text. inizio may equal the size, which substr accepts.
        const auto fine = testo.find_first_of(";,", inizio);
        std::string pezzo = rifila(std::string_view(testo).substr(inizio, fine - inizio));
        if (!pezzo.empty()) pezzi.push_back(std::move(pezzo));
        if (fine == std::string::npos) return pezzi;
        inizio = fine + 1;
    }
}

}  // namespace

PianoImportato griglia_in_piano(const Griglia& griglia) {
    const auto intestazione = rileva_intestazione(griglia);
    if (!intestazione)
        throw ErroreComando("intestazione non riconosciuta: servono almeno le colonne Nome e UID/ID");
    if (!intestazione->colonna(TipoColonna::uid))
        throw ErroreComando("colonna UID/ID non trovata: serve per collegare predecessori e assegnazioni");
    Lettura lettura(griglia, *intestazione);
    lettura.mese_prima = colonne_mese_prima(lettura);

    PianoImportato piano;
    // The subtraction is unsigned and relies on the header's index lying inside the grid.
    piano.task.reserve(griglia.righe.size() - intestazione->riga - 1);
    std::unordered_set<std::string> nomi_risorse;
    for (std::size_t r = intestazione->riga + 1; r < griglia.righe.size(); ++r) {
        const RigaGriglia& riga = griglia.righe[r];
        const std::size_t numero_riga = r + 1;
        const auto nome = lettura.cella(riga, TipoColonna::nome);
        // Unnamed rows, such as blank ones, are skipped silently; a named row without a UID is
        // worth a warning.
        if (!nome) continue;
        const auto uid = lettura.cella(riga, TipoColonna::uid);
        if (!uid) {
            piano.avvisi.push_back("riga " + std::to_string(numero_riga) + " (" + *nome + "): UID mancante, riga scartata");
            continue;
        }
        TaskPiano task;
        task.uid = *uid;
        task.nome = *nome;
        if (const auto predecessori = lettura.cella(riga, TipoColonna::predecessori))
            leggi_predecessori(*predecessori, numero_riga, task, piano.avvisi, griglia.punto_migliaia);
        task.durata_giorni = lettura.durata(riga, TipoColonna::durata);
        task.pct_completamento = lettura.numero(riga, TipoColonna::completamento);
        task.wbs = lettura.cella(riga, TipoColonna::wbs);
        task.riepilogo = lettura.si_no(riga, TipoColonna::riepilogo);
        task.milestone = lettura.si_no(riga, TipoColonna::milestone);
        task.critico = lettura.si_no(riga, TipoColonna::critico);
        task.inizio = lettura.data(riga, TipoColonna::inizio);
        task.fine = lettura.data(riga, TipoColonna::fine);
        task.inizio_effettivo = lettura.data(riga, TipoColonna::inizioEffettivo);
        task.fine_effettiva = lettura.data(riga, TipoColonna::fineEffettiva);
        task.margine_totale_giorni = lettura.durata(riga, TipoColonna::margineTotale);
        task.lavoro_ore = lettura.numero(riga, TipoColonna::lavoro);
        task.costo = lettura.numero(riga, TipoColonna::costo);
        piano.task.push_back(std::move(task));

        const auto risorse = lettura.cella(riga, TipoColonna::risorse);
        if (!risorse) continue;
        for (const std::string& pezzo : pezzi_risorse(*risorse)) {
            std::string nome_risorsa = pezzo;
            // Full time unless a number follows "[": when that text reads as 50, unita is 0.5.
            double unita = 1.0;
            if (const auto parentesi = pezzo.find('['); parentesi != std::string::npos) {
                nome_risorsa = rifila(std::string_view(pezzo).substr(0, parentesi));
                if (const auto percento = analizza_numero(std::string_view(pezzo).substr(parentesi + 1)))
                    unita = *percento / 100.0;
            }
            // insert reports true only for a name not seen before, so a resource is listed once,
            // in order of first mention, while each mention adds an assignment.
            if (nomi_risorse.insert(nome_risorsa).second)
                piano.risorse.push_back(RisorsaPiano{nome_risorsa, nome_risorsa, "lavoro", {}, {}, {}});
            // task was moved into the plan above, so its UID is read back from there.
            piano.assegnazioni.push_back(AssegnazionePiano{piano.task.back().uid, nome_risorsa, unita});
        }
    }
    if (piano.task.empty()) throw ErroreComando("nessuna riga di attività trovata sotto l'intestazione");
    return piano;
}

}  // namespace orvanta
