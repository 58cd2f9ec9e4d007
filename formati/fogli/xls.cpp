/*
 * Reads xls workbooks through freexl in a forked child, so that a crash or an endless read there
 * costs an error and not the calling process. The child opens the file, completes freexl's cells
 * with what the BIFF records tell, and writes the result as bytes into a pipe. The parent collects
 * those bytes under a time limit, reaps the child and rebuilds the sheet or workbook from them.
 * Writer and reader functions come in pairs and must keep the same fields in the same order.
 */
#include "formati/fogli/xls.hpp"

#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"
#include "formati/fogli/biff.hpp"

namespace orvanta {
namespace {

// freexl's codes in words; the number alone would tell the user nothing.
std::string descrizione(int codice) {
    switch (codice) {
        case FREEXL_FILE_NOT_FOUND: return "file non trovato o non apribile";
        case FREEXL_INSUFFICIENT_MEMORY: return "memoria insufficiente";
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
        case FREEXL_CFBF_EMPTY_FAT_CHAIN:
        case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
        case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        case FREEXL_INVALID_MINI_STREAM:
        case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY: return "contenitore OLE2 non valido";
        case FREEXL_CFBF_READ_ERROR:
        case FREEXL_CFBF_SEEK_ERROR: return "il file è troncato o non si lascia leggere";
        case FREEXL_BIFF_INVALID_BOF:
        case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        case FREEXL_BIFF_UNSELECTED_SHEET:
        case FREEXL_ILLEGAL_CELL_ROW_COL:
        case FREEXL_ILLEGAL_RK_VALUE: return "dati BIFF non validi";
        case FREEXL_BIFF_INVALID_SST:
        case FREEXL_BIFF_ILLEGAL_SST_INDEX: return "tabella dei testi non valida";
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "il file non contiene un workbook Excel";
        case FREEXL_BIFF_PASSWORD: return "il file è protetto da password";
        case FREEXL_INVALID_CHARACTER:
        case FREEXL_UNSUPPORTED_CHARSET: return "codifica dei testi non supportata";
        case FREEXL_CRAFTED_FILE: return "il file è gravemente danneggiato";
        default: return "il file non è un xls leggibile";
    }
}

// Closes the freexl handle on every way out, including a throw after opening. It is passed by
// reference, because a copy would close the same handle twice.
struct Chiudi {
    const void* gestore = nullptr;
    ~Chiudi() {
        if (gestore) freexl_close(gestore);
    }
};

// freexl's cells of the selected sheet, completed by what the sheet's own
// records tell (`formati`, when they could be read); a failing read throws
// its code.
RaccoltaCelle celle_del_foglio(const void* xls, const FormatiBiff* formati) {
    unsigned int righe = 0;
    unsigned short colonne = 0;
    int esito = freexl_worksheet_dimensions(xls, &righe, &colonne);
    // The bare int is thrown for the callers, which catch it and word it through descrizione with
    // the sheet in hand.
    if (esito != FREEXL_OK) throw esito;
    RaccoltaCelle raccolta;
    for (unsigned int r = 0; r < righe; ++r) {
        for (unsigned short c = 0; c < colonne; ++c) {
            FreeXL_CellValue valore;
            if ((esito = freexl_get_cell_value(xls, r, c, &valore)) != FREEXL_OK) throw esito;
            Cella cella;
            switch (valore.type) {
                case FREEXL_CELL_INT:
                    cella.tipo = Cella::Tipo::numero;
                    cella.numero = valore.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cella.tipo = Cella::Tipo::numero;
                    cella.numero = valore.value.double_value;
                    break;
                // With a serial from the records the cell becomes a number marked as a date;
                // without one it falls through and keeps freexl's own text.
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    // The serial from the sheet's records, read as an xlsx date is.
                    if (const auto seriale = formati ? formati->numero_in_formato({r, c}) : std::nullopt) {
                        cella.tipo = Cella::Tipo::numero;
                        cella.numero = *seriale;
                        cella.data = true;
                        break;
                    }
                    [[fallthrough]];
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_TIME:
                    cella.tipo = Cella::Tipo::testo;
                    // A missing text still gives a text cell, with an empty string, so aggiungi
                    // keeps it.
                    cella.testo = valore.value.text_value ? valore.value.text_value : "";
                    break;
                default:
                    break;
            }
            // The percentage mark is looked up for numbers and the formula mark for empty cells.
            // The latter must be set before aggiungi, which drops an empty cell that lacks it.
            if (formati) {
                const FormatiBiff::Posizione qui{r, c};
                if (cella.tipo == Cella::Tipo::numero) cella.percento = formati->percento.contains(qui);
                else if (cella.tipo == Cella::Tipo::vuota) cella.formula = formati->formule.contains(qui);
            }
            raccolta.aggiungi(r, c, std::move(cella));
        }
    }
    return raccolta;
}

// The formula and percentage cells of each sheet, read from the file's
// records; none when the file cannot be read again or followed.
std::unordered_map<std::string, FormatiBiff> formati_del_file(const std::string& percorso) {
    // A failure here costs only the extra marks and the date serials: the empty map makes
    // formati_di answer null, and the cells stand as freexl gives them.
    try {
        return leggi_formati_biff(leggi_file(percorso, kMassimoLibro, "file troppo grande"));
    } catch (const ErroreComando&) {
        return {};
    }
}

// The pointer looks into the caller's map, which must outlive its use; null means that the sheet
// has no extra records.
const FormatiBiff* formati_di(const std::unordered_map<std::string, FormatiBiff>& formati, const std::string& nome) {
    const auto it = formati.find(nome);
    return it == formati.end() ? nullptr : &it->second;
}

// The workbook opened by freexl with its sheet count; runs in the child.
unsigned int apri_con_freexl(const std::string& percorso, Chiudi& xls) {
    int esito = freexl_open(percorso.c_str(), &xls.gestore);
    if (esito != FREEXL_OK) throw ErroreComando("Excel non leggibile: " + descrizione(esito));
    unsigned int fogli = 0;
    esito = freexl_get_info(xls.gestore, FREEXL_BIFF_SHEET_COUNT, &fogli);
    if (esito != FREEXL_OK) throw ErroreComando("Excel non leggibile: " + descrizione(esito));
    return fogli;
}

std::string nome_foglio(const void* xls, unsigned short indice) {
    const char* nome = nullptr;
    // A name freexl cannot give becomes empty and does not stop the reading.
    return freexl_get_worksheet_name(xls, indice, &nome) == FREEXL_OK && nome ? nome : "";
}

// Whether date serials count from 1904-01-01.
bool conta_dal_1904(const void* xls) {
    unsigned int modo = 0;
    // When the mode cannot be read, the 1900 system is assumed.
    return freexl_get_info(xls, FREEXL_BIFF_DATEMODE, &modo) == FREEXL_OK && modo == FREEXL_BIFF_DATEMODE_1904;
}

// The first sheet; runs in the child.
FoglioLetto leggi_con_freexl(const std::string& percorso) {
    Chiudi xls;
    if (apri_con_freexl(percorso, xls) == 0) throw ErroreComando("il workbook non contiene fogli");
    FoglioLetto foglio;
    foglio.nome = nome_foglio(xls.gestore, 0);
    foglio.data_1904 = conta_dal_1904(xls.gestore);
    // Codes thrown from here on concern this sheet and are worded with its name; errors in opening
    // the workbook have already left as ErroreComando.
    try {
        const int esito = freexl_select_active_worksheet(xls.gestore, 0);
        if (esito != FREEXL_OK) throw esito;
        const auto formati = formati_del_file(percorso);
        // The rows are built while `formati` is alive, since celle_del_foglio reads through a
        // pointer into it.
        foglio.righe = celle_del_foglio(xls.gestore, formati_di(formati, foglio.nome)).compatta();
    } catch (int codice) {
        throw ErroreComando("foglio «" + foglio.nome + "» non leggibile: " + descrizione(codice));
    }
    return foglio;
}

// Must match the opening of the messages thrown in this file: leggi_libro_xls cuts it off to leave
// the bare reason.
constexpr const char* kPrefisso = "Excel non leggibile: ";

// The child's answer: "E" and the error's text, or "F" and the sheet.
constexpr int kAttesaMassimaMs = 60'000;

// Builds the child's answer. Numbers go in the machine's own byte layout, which suffices because
// the reader is the same program on the other side of a fork. A text is its eight-byte length and
// then its bytes, so "ab" takes ten.
class Scritto {
public:
    void byte(char c) { dati_ += c; }
    void intero(uint64_t v) { dati_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void reale(double v) { dati_.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void testo(const std::string& t) {
        intero(t.size());
        dati_ += t;
    }
    const std::string& dati() const { return dati_; }

private:
    std::string dati_;
};

// Takes the answer apart from the front, in the order Scritto wrote it. It holds a view, so the
// bytes must outlive it; texts are copied out.
class Letto {
public:
    explicit Letto(std::string_view dati) : resto_(dati) {}
    char byte() { return prendi(1)[0]; }
    uint64_t intero() {
        uint64_t v;
        // Copied with memcpy because the eight bytes may start at any offset, after texts of any
        // length.
        std::memcpy(&v, prendi(sizeof v).data(), sizeof v);
        return v;
    }
    double reale() {
        double v;
        std::memcpy(&v, prendi(sizeof v).data(), sizeof v);
        return v;
    }
    std::string testo() { return std::string(prendi(intero())); }
    bool finito() const { return resto_.empty(); }

private:
    std::string_view prendi(uint64_t n) {
        // The length is tested before cutting, so an answer that stops early, or a false text
        // length, ends in an error and not in a read past the end.
        if (n > resto_.size()) throw ErroreComando("Excel non leggibile: risposta del lettore xls incompleta");
        const auto parte = resto_.substr(0, n);
        resto_.remove_prefix(n);
        return parte;
    }
    std::string_view resto_;
};

void scrivi_cella(Scritto& s, const Cella& c) {
    s.byte(static_cast<char>(c.tipo));
    // Three marks share one byte: 1 percentage, 2 formula, 4 date. A number with both the first
    // and the last is written as 5.
    s.byte(static_cast<char>((c.percento ? 1 : 0) | (c.formula ? 2 : 0) | (c.data ? 4 : 0)));
    s.testo(c.testo);
    s.reale(c.numero);
}

Cella leggi_cella(Letto& l) {
    Cella c;
    const auto tipo = static_cast<unsigned char>(l.byte());
    // The range is tested before the cast, so that no value outside Tipo enters a cell; it relies
    // on `errore` being the last enumerator.
    if (tipo > static_cast<unsigned char>(Cella::Tipo::errore))
        throw ErroreComando("Excel non leggibile: risposta del lettore xls non valida");
    c.tipo = static_cast<Cella::Tipo>(tipo);
    const auto segni = static_cast<unsigned char>(l.byte());
    c.percento = (segni & 1) != 0;
    c.formula = (segni & 2) != 0;
    c.data = (segni & 4) != 0;
    c.testo = l.testo();
    c.numero = l.reale();
    return c;
}

// Layout: 'F', name, date system, row count, then for each row its cell count and its cells.
// da_byte reads the same sequence.
std::string in_byte(const FoglioLetto& foglio) {
    Scritto s;
    s.byte('F');
    s.testo(foglio.nome);
    s.byte(foglio.data_1904 ? 1 : 0);
    s.intero(foglio.righe.size());
    for (const auto& riga : foglio.righe) {
        s.intero(riga.size());
        for (const auto& c : riga) scrivi_cella(s, c);
    }
    return s.dati();
}

FoglioLetto da_byte(std::string_view dati) {
    Letto l(dati);
    const char esito = l.byte();
    // An error from the child is thrown again here with the same text, so the caller sees it as if
    // the reading had run in this process.
    if (esito == 'E') throw ErroreComando(l.testo());
    if (esito != 'F') throw ErroreComando("Excel non leggibile: risposta del lettore xls non valida");
    FoglioLetto foglio;
    foglio.nome = l.testo();
    foglio.data_1904 = l.byte() != 0;
    // Each count is checked against what is left before anything is reserved.
    const auto conta = [&](uint64_t n) {
        if (n > dati.size()) throw ErroreComando("Excel non leggibile: risposta del lettore xls non valida");
        return static_cast<std::size_t>(n);
    };
    // Each row takes at least the eight bytes of its count and each cell at least eighteen, so a
    // count greater than the whole answer's size cannot be true and must not drive a resize.
    foglio.righe.resize(conta(l.intero()));
    for (auto& riga : foglio.righe) {
        riga.resize(conta(l.intero()));
        for (auto& c : riga) c = leggi_cella(l);
    }
    return foglio;
}

// The chosen sheets of the workbook; runs in the child. A sheet freexl
// cannot read stays absent, with its reason.
std::string libro_in_byte(const std::string& percorso, const std::function<bool(const std::string&)>& scegli) {
    Chiudi xls;
    const unsigned int fogli = apri_con_freexl(percorso, xls);
    const auto formati = formati_del_file(percorso);
    Scritto s;
    s.byte('L');
    s.byte(conta_dal_1904(xls.gestore) ? 1 : 0);
    s.intero(fogli);
    for (unsigned int i = 0; i < fogli && i <= 0xFFFF; ++i) {
        const std::string nome = nome_foglio(xls.gestore, static_cast<unsigned short>(i));
        s.testo(nome);
        std::optional<GrigliaSparsa> griglia;
        std::string errore;
        // This runs in the child, so anything `scegli` changes in memory stays there and does not
        // reach the parent.
        if (scegli(nome)) {
            // The catch is inside the loop so that one unreadable sheet leaves its reason and the
            // following ones are still read.
            try {
                const int esito = freexl_select_active_worksheet(xls.gestore, static_cast<unsigned short>(i));
                if (esito != FREEXL_OK) throw esito;
                griglia = celle_del_foglio(xls.gestore, formati_di(formati, nome)).compatta_sparsa();
            } catch (int codice) {
                errore = descrizione(codice);
            }
        }
        // A 1 announces a grid. A 0 is followed by a text instead: the reason of the failure, or
        // an empty one when the sheet was not asked for.
        s.byte(griglia ? 1 : 0);
        if (!griglia) {
            s.testo(errore);
            continue;
        }
        s.intero(griglia->righe);
        s.intero(griglia->colonne);
        s.intero(griglia->voci.size());
        for (const auto& v : griglia->voci) {
            s.intero(v.riga);
            s.intero(v.colonna);
            scrivi_cella(s, v.cella);
        }
    }
    return s.dati();
}

// Reverses libro_in_byte. Each turn of the loop adds one entry to `nomi`, `fogli` and `errori`,
// which keeps the three lists aligned by position.
LibroLetto libro_da_byte(std::string_view dati) {
    Letto l(dati);
    const char esito = l.byte();
    if (esito == 'E') throw ErroreComando(l.testo());
    if (esito != 'L') throw ErroreComando("Excel non leggibile: risposta del lettore xls non valida");
    const auto conta = [&](uint64_t n) {
        if (n > dati.size()) throw ErroreComando("Excel non leggibile: risposta del lettore xls non valida");
        return static_cast<std::size_t>(n);
    };
    LibroLetto libro;
    libro.data_1904 = l.byte() != 0;
    const std::size_t fogli = conta(l.intero());
    for (std::size_t i = 0; i < fogli; ++i) {
        libro.nomi.push_back(l.testo());
        // The reference holds until the next emplace_back, which may move the list, so it is used
        // within this turn only.
        auto& griglia = libro.fogli.emplace_back();
        if (l.byte() == 0) {
            libro.errori.push_back(l.testo());
            continue;
        }
        libro.errori.emplace_back();
        griglia.emplace();
        // Height and width skip the count check because they reserve nothing and may rightly
        // exceed the answer's size: two cells in rows 0 and 60000 give a height of 60001 with two
        // entries.
        griglia->righe = static_cast<std::size_t>(l.intero());
        griglia->colonne = static_cast<std::size_t>(l.intero());
        griglia->voci.resize(conta(l.intero()));
        for (auto& v : griglia->voci) {
            v.riga = static_cast<std::size_t>(l.intero());
            v.colonna = static_cast<std::size_t>(l.intero());
            v.cella = leggi_cella(l);
        }
    }
    return libro;
}

void scrivi_tutto_xls(int fd, const std::string& dati) {
    // A pipe may accept part of the data at a time, so the rest is sent from where the last write
    // ended. On an error the answer is left short, and the parent finds it empty or incomplete.
    for (std::size_t fatto = 0; fatto < dati.size();) {
        const ssize_t n = write(fd, dati.data() + fatto, dati.size() - fatto);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        fatto += static_cast<std::size_t>(n);
    }
}

// Runs `lavoro` in a child process and answers the bytes it wrote: "E" and
// an error text when it threw ErroreComando.
std::string in_processo_figlio(const std::function<std::string()>& lavoro) {
    int tubo[2];
    // Both ends close on exec, so a program started elsewhere in the process does not hold the
    // pipe open.
    if (pipe2(tubo, O_CLOEXEC) != 0) throw ErroreComando("Excel non leggibile: " + std::string(std::strerror(errno)));
    const pid_t figlio = fork();
    if (figlio < 0) {
        close(tubo[0]);
        close(tubo[1]);
        throw ErroreComando("Excel non leggibile: " + std::string(std::strerror(errno)));
    }
    if (figlio == 0) {
        // The child works on its own copy of the memory, and its bytes in the pipe are the only
        // result that comes back. An exception other than ErroreComando leaves the answer empty,
        // which the parent reports as a damaged file.
        close(tubo[0]);
        std::string risposta;
        try {
            risposta = lavoro();
        } catch (const ErroreComando& e) {
            Scritto errore;
            errore.byte('E');
            errore.testo(e.what());
            risposta = errore.dati();
        } catch (...) {
        }
        scrivi_tutto_xls(tubo[1], risposta);
        // No destructors nor exit handlers of the parent's objects run here.
        _exit(0);
    }
    // The parent must drop its own writing end, or the read below would not see the end of the
    // data when the child exits.
    close(tubo[1]);
    // A file that keeps freexl busy for a minute is given up.
    std::string risposta;
    bool scaduto = false;
    for (;;) {
        pollfd attesa{tubo[0], POLLIN, 0};
        // The limit covers each wait, not the whole exchange. As the child writes only after
        // `lavoro` has ended, the first wait spans the entire reading of the file.
        const int pronti = poll(&attesa, 1, kAttesaMassimaMs);
        if (pronti < 0 && errno == EINTR) continue;
        // Zero means that the time ran out; a poll failure other than an interruption is treated
        // the same way.
        if (pronti <= 0) {
            scaduto = true;
            break;
        }
        char buffer[65536];
        const ssize_t n = read(tubo[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        risposta.append(buffer, static_cast<std::size_t>(n));
    }
    close(tubo[0]);
    // The kill comes before the wait, which would otherwise last as long as the stuck child.
    if (scaduto) kill(figlio, SIGKILL);
    int stato = 0;
    // Waiting comes after the pipe has been drained, since a child blocked on a full pipe would
    // not exit. It also keeps ended children from piling up as zombies.
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (scaduto) throw ErroreComando("Excel non leggibile: la lettura del file xls non termina");
    // A child ended by a signal, such as a crash inside freexl, fails WIFEXITED, and whatever
    // bytes it had sent are discarded.
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0 || risposta.empty())
        throw ErroreComando("Excel non leggibile: il file xls è danneggiato e la sua lettura si è interrotta");
    return risposta;
}

}  // namespace

FoglioLetto leggi_primo_foglio_xls(const std::string& percorso) {
    // The inner call runs in the child and turns the sheet into bytes; da_byte runs in the parent
    // and turns them back.
    return da_byte(in_processo_figlio([&] { return in_byte(leggi_con_freexl(percorso)); }));
}

LibroLetto leggi_libro_xls(const std::string& percorso, const std::function<bool(const std::string&)>& scegli) {
    try {
        return libro_da_byte(in_processo_figlio([&] { return libro_in_byte(percorso, scegli); }));
    } catch (const ErroreComando& e) {
        // The reason alone: the caller words the refusal.
        std::string_view motivo = e.what();
        // For example, "Excel non leggibile: il file è protetto da password" becomes "il file è
        // protetto da password"; a message without the prefix passes whole.
        if (motivo.starts_with(kPrefisso)) motivo.remove_prefix(std::string_view(kPrefisso).size());
        throw ErroreLibro(std::string(motivo));
    }
}

}  // namespace orvanta
