// xls (BIFF) through freexl. freexl gives no number formats, so number
// cells keep their stored value; dates come from it as texts; formula cells
// come empty. freexl reads past its buffers on some malformed files, so it
// runs in a child process of its own: whatever a file does to it stays
// there, and the sheet comes back through a pipe.
#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "db/core/errore.hpp"
#include "db/fogli/foglio_calcolo.hpp"

namespace orvanta {
namespace {

std::string descrizione(int codice) {
    switch (codice) {
        case FREEXL_FILE_NOT_FOUND: return "file non trovato";
        case FREEXL_INSUFFICIENT_MEMORY: return "memoria insufficiente";
        case FREEXL_CFBF_INVALID_SIGNATURE:
        case FREEXL_CFBF_EMPTY_FAT_CHAIN:
        case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
        case FREEXL_CFBF_INVALID_SECTOR_SIZE: return "contenitore OLE2 non valido";
        case FREEXL_BIFF_INVALID_BOF:
        case FREEXL_BIFF_ILLEGAL_SHEET_INDEX: return "dati BIFF non validi";
        case FREEXL_BIFF_PASSWORD: return "il file è protetto da password";
        default: return "errore di lettura " + std::to_string(codice);
    }
}

// Closes the workbook on every way out of leggi_con_freexl, thrown errors included; a handle still
// null is left alone.
struct Chiudi {
    const void* gestore = nullptr;
    ~Chiudi() {
        if (gestore) freexl_close(gestore);
    }
};

// Cells of freexl's cells; runs in the child.
FoglioLetto leggi_con_freexl(const std::string& percorso) {
    Chiudi xls;
    int esito = freexl_open(percorso.c_str(), &xls.gestore);
    if (esito != FREEXL_OK) throw ErroreComando("Excel non leggibile: " + descrizione(esito));
    unsigned int fogli = 0;
    esito = freexl_get_info(xls.gestore, FREEXL_BIFF_SHEET_COUNT, &fogli);
    if (esito != FREEXL_OK) throw ErroreComando("Excel non leggibile: " + descrizione(esito));
    if (fogli == 0) throw ErroreComando("il workbook non contiene fogli");
    FoglioLetto foglio;
    const char* nome = nullptr;
    // The name is optional: without it the sheet is still read, and error messages show an empty
    // name.
    if (freexl_get_worksheet_name(xls.gestore, 0, &nome) == FREEXL_OK && nome) foglio.nome = nome;
    const auto rifiuta = [&](int codice) {
        throw ErroreComando("foglio «" + foglio.nome + "» non leggibile: " + descrizione(codice));
    };
    // freexl reads dimensions and cells from the active sheet, so this comes before both.
    if ((esito = freexl_select_active_worksheet(xls.gestore, 0)) != FREEXL_OK) rifiuta(esito);
    unsigned int righe = 0;
    unsigned short colonne = 0;
    if ((esito = freexl_worksheet_dimensions(xls.gestore, &righe, &colonne)) != FREEXL_OK) rifiuta(esito);
    RaccoltaCelle raccolta;
    for (unsigned int r = 0; r < righe; ++r) {
        for (unsigned short c = 0; c < colonne; ++c) {
            FreeXL_CellValue valore;
            if ((esito = freexl_get_cell_value(xls.gestore, r, c, &valore)) != FREEXL_OK) rifiuta(esito);
            // Starts as vuota; a type not handled below leaves it so, and aggiungi then drops it.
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
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    cella.tipo = Cella::Tipo::testo;
                    // A null text becomes an empty one, but the cell still counts as text and is
                    // kept.
                    cella.testo = valore.value.text_value ? valore.value.text_value : "";
                    break;
                default:
                    break;
            }
            raccolta.aggiungi(r, c, std::move(cella));
        }
    }
    foglio.righe = raccolta.compatta();
    return foglio;
}

// The child's answer: "E" and the error's text, or "F" and the sheet.
constexpr int kAttesaMassimaMs = 60'000;

// Builds the child's answer as plain bytes. Numbers go out in the machine's own layout, which
// needs no conversion because the reader is the same program on the same machine. A text is its
// length in 8 bytes and then its characters, so "ab" takes 10.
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

// Takes the values back in the order Scritto wrote them. It holds only a view, so the bytes must
// outlive it; testo() returns a copy.
class Letto {
public:
    explicit Letto(std::string_view dati) : resto_(dati) {}
    char byte() { return prendi(1)[0]; }
    uint64_t intero() {
        uint64_t v;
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
        // Every read passes through here, so an answer cut short ends in this error instead of a
        // read past its end.
        if (n > resto_.size()) throw ErroreComando("Excel non leggibile: risposta del lettore xls incompleta");
        const auto parte = resto_.substr(0, n);
        resto_.remove_prefix(n);
        return parte;
    }
    std::string_view resto_;
};

// The order of the fields is the format: da_byte must read exactly the same sequence, and a field
// added here must be added there. A cell's data and percento are not sent, as leggi_con_freexl
// never sets them.
std::string in_byte(const FoglioLetto& foglio) {
    Scritto s;
    s.byte('F');
    s.testo(foglio.nome);
    s.byte(foglio.data_1904 ? 1 : 0);
    s.intero(foglio.righe.size());
    for (const auto& riga : foglio.righe) {
        s.intero(riga.size());
        for (const auto& c : riga) {
            s.byte(static_cast<char>(c.tipo));
            s.testo(c.testo);
            s.reale(c.numero);
        }
    }
    return s.dati();
}

FoglioLetto da_byte(std::string_view dati) {
    Letto l(dati);
    const char esito = l.byte();
    // An error met in the child is thrown again here with its text, so the caller sees it as if
    // the file had been read in this process.
    if (esito == 'E') throw ErroreComando(l.testo());
    if (esito != 'F') throw ErroreComando("Excel non leggibile: risposta del lettore xls non valida");
    FoglioLetto foglio;
    foglio.nome = l.testo();
    foglio.data_1904 = l.byte() != 0;
    // Each count is checked against what is left before anything is reserved.
    const auto conta = [&](uint64_t n) {
        // The bound is the length of the whole answer: a row takes at least 8 bytes and a cell at
        // least 17, so a count above it cannot be true.
        if (n > dati.size()) throw ErroreComando("Excel non leggibile: risposta del lettore xls non valida");
        return static_cast<std::size_t>(n);
    };
    foglio.righe.resize(conta(l.intero()));
    for (auto& riga : foglio.righe) {
        riga.resize(conta(l.intero()));
        for (auto& c : riga) {
            c.tipo = static_cast<Cella::Tipo>(l.byte());
            c.testo = l.testo();
            c.numero = l.reale();
        }
    }
    return foglio;
}

// One write may take only part of the data, so it goes on from where the last stopped. A failure
// just ends it: the parent then finds the answer empty or incomplete and reports that.
void scrivi_tutto(int fd, const std::string& dati) {
    for (std::size_t fatto = 0; fatto < dati.size();) {
        const ssize_t n = write(fd, dati.data() + fatto, dati.size() - fatto);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        fatto += static_cast<std::size_t>(n);
    }
}

}  // namespace

FoglioLetto leggi_primo_foglio_xls(const std::string& percorso) {
    int tubo[2];
    // With O_CLOEXEC a program started elsewhere in this process does not keep the write end open,
    // which would hold back the end of the answer.
    if (pipe2(tubo, O_CLOEXEC) != 0) throw ErroreComando("Excel non leggibile: " + std::string(std::strerror(errno)));
    const pid_t figlio = fork();
    if (figlio < 0) {
        close(tubo[0]);
        close(tubo[1]);
        throw ErroreComando("Excel non leggibile: " + std::string(std::strerror(errno)));
    }
    if (figlio == 0) {
        close(tubo[0]);
        std::string risposta;
        // No exception may leave the child's branch, or it would go on running the parent's code.
        // A known error becomes an "E" answer; any other leaves the answer empty, which the parent
        // reports as an interrupted read.
        try {
            risposta = in_byte(leggi_con_freexl(percorso));
        } catch (const ErroreComando& e) {
            Scritto errore;
            errore.byte('E');
            errore.testo(e.what());
            risposta = errore.dati();
        } catch (...) {
        }
        // Sent only when complete, so the parent hears nothing while freexl is working.
        scrivi_tutto(tubo[1], risposta);
        // No destructors nor exit handlers of the parent's objects run here.
        _exit(0);
    }
    // The parent's copy of the write end has to go first: while it is open, read would never
    // report the end of the data.
    close(tubo[1]);
    // A file that keeps freexl busy for a minute is given up.
    std::string risposta;
    bool scaduto = false;
    for (;;) {
        pollfd attesa{tubo[0], POLLIN, 0};
        // The time starts afresh at each turn, but as the child is silent until its answer is
        // ready, the first wait covers freexl's whole work. When the child ends, the closed pipe
        // wakes poll too, and read then returns 0.
        const int pronti = poll(&attesa, 1, kAttesaMassimaMs);
        if (pronti < 0 && errno == EINTR) continue;
        // A poll that fails for a reason other than a signal is treated like a timeout, so the
        // child is killed rather than waited for.
        if (pronti <= 0) {
            scaduto = true;
            break;
        }
        char buffer[65536];
        const ssize_t n = read(tubo[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // The pipe is emptied before waitpid: a child blocked on a full pipe would never exit.
        risposta.append(buffer, static_cast<std::size_t>(n));
    }
    close(tubo[0]);
    // Killed before the wait below, which would otherwise last as long as the child does.
    if (scaduto) kill(figlio, SIGKILL);
    int stato = 0;
    // Collects the child in every case, so none is left as a zombie; a signal only repeats the
    // call.
    while (waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
    }
    if (scaduto) throw ErroreComando("Excel non leggibile: la lettura del file xls non termina");
    // A crash inside freexl ends the child by a signal, so WIFEXITED is false, and whatever part
    // of an answer came through is not decoded.
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0 || risposta.empty())
        throw ErroreComando("Excel non leggibile: il file xls è danneggiato e la sua lettura si è interrotta");
    return da_byte(risposta);
}

}  // namespace orvanta
