// xls (BIFF) through freexl. freexl gives no number formats, so number
// cells keep their stored value; dates come from it as texts.
#include <freexl.h>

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

struct Chiudi {
    const void* gestore = nullptr;
    ~Chiudi() {
        if (gestore) freexl_close(gestore);
    }
};

}  // namespace

FoglioLetto leggi_primo_foglio_xls(const std::string& percorso) {
    Chiudi xls;
    int esito = freexl_open(percorso.c_str(), &xls.gestore);
    if (esito != FREEXL_OK) throw ErroreComando("Excel non leggibile: " + descrizione(esito));
    unsigned int fogli = 0;
    esito = freexl_get_info(xls.gestore, FREEXL_BIFF_SHEET_COUNT, &fogli);
    if (esito != FREEXL_OK) throw ErroreComando("Excel non leggibile: " + descrizione(esito));
    if (fogli == 0) throw ErroreComando("il workbook non contiene fogli");
    FoglioLetto foglio;
    const char* nome = nullptr;
    if (freexl_get_worksheet_name(xls.gestore, 0, &nome) == FREEXL_OK && nome) foglio.nome = nome;
    const auto rifiuta = [&](int codice) {
        throw ErroreComando("foglio «" + foglio.nome + "» non leggibile: " + descrizione(codice));
    };
    if ((esito = freexl_select_active_worksheet(xls.gestore, 0)) != FREEXL_OK) rifiuta(esito);
    unsigned int righe = 0;
    unsigned short colonne = 0;
    if ((esito = freexl_worksheet_dimensions(xls.gestore, &righe, &colonne)) != FREEXL_OK) rifiuta(esito);
    RaccoltaCelle raccolta;
    for (unsigned int r = 0; r < righe; ++r) {
        for (unsigned short c = 0; c < colonne; ++c) {
            FreeXL_CellValue valore;
            if ((esito = freexl_get_cell_value(xls.gestore, r, c, &valore)) != FREEXL_OK) rifiuta(esito);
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

}  // namespace orvanta
