#include "formati/piani/mspdi/lettore.hpp"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "db/core/errore.hpp"
#include "db/core/limite_attributi_xml.hpp"
#include "db/core/testo_utf8.hpp"
#include "formati/piani/mspdi/elementi.hpp"

namespace orvanta {
namespace {

// No NOENT (entities stay references), no DTDLOAD (no external subset), no
// HUGE (the parser's limits on depth, names, text and entity amplification
// stay), no NOBLANKS (blank text is text). IGNORE_ENC: the bytes are UTF-8
// whatever the declaration says.
constexpr int kOpzioniMspdi = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC;

enum class Genere { Sintassi, Testo, Entita };

Genere genere_errore(const xmlError& e) {
    switch (e.code) {
        case XML_ERR_UNDECLARED_ENTITY:
        case XML_WAR_UNDECLARED_ENTITY:
        case XML_ERR_UNPARSED_ENTITY:
        case XML_ERR_ENTITY_IS_EXTERNAL:
        case XML_ERR_ENTITY_IS_PARAMETER:
        case XML_ERR_ENTITY_NOT_STARTED:
        case XML_ERR_ENTITY_NOT_FINISHED:
        case XML_ERR_EXT_ENTITY_STANDALONE:
        case XML_ERR_ENTITY_CHAR_ERROR:
        case XML_ERR_ENTITY_PE_INTERNAL:
        case XML_ERR_ENTITY_LOOP:
        case XML_ERR_ENTITY_BOUNDARY:
        case XML_ERR_ENTITY_PROCESSING:
            return Genere::Entita;
        case XML_ERR_INVALID_HEX_CHARREF:
        case XML_ERR_INVALID_DEC_CHARREF:
        case XML_ERR_INVALID_CHARREF:
        case XML_ERR_CHARREF_AT_EOF:
        case XML_ERR_ENTITYREF_AT_EOF:
        case XML_ERR_ENTITYREF_NO_NAME:
        case XML_ERR_ENTITYREF_SEMICOL_MISSING:
            return Genere::Testo;
        case XML_ERR_INVALID_CHAR:
            // The same code serves a raw character out of range and a
            // character reference to one; only the latter is an escape.
            return e.message && std::strncmp(e.message, "xmlParseCharRef", 15) == 0 ? Genere::Testo : Genere::Sintassi;
        default:
            return Genere::Sintassi;
    }
}

/// The first error of the parser that ends the read. Namespace complaints
/// (an undeclared prefix) do not count: names are matched without prefix.
struct ErroreRegistrato {
    bool presente = false;
    Genere genere = Genere::Sintassi;
    std::string descrizione;
    int codice = 0;
    std::string posizione;
};

void registra_errore(void* dati, xmlErrorPtr e) {
    auto& registrato = *static_cast<ErroreRegistrato*>(dati);
    if (registrato.presente || e == nullptr || e->domain == XML_FROM_NAMESPACE) return;
    if (e->level == XML_ERR_WARNING && e->code != XML_WAR_UNDECLARED_ENTITY) return;
    std::string messaggio = e->message ? e->message : "errore sconosciuto";
    while (!messaggio.empty() && (messaggio.back() == '\n' || messaggio.back() == ' ')) messaggio.pop_back();
    registrato = {true, genere_errore(*e), messaggio, e->code,
                  " (riga " + std::to_string(e->line) + ", colonna " + std::to_string(e->int2) + ")"};
}

/// The parser reports a document that stops early, or that holds no
/// element, as "extra content at the end": an open root element says which.
/// (Inner elements may already be closed in the input but not yet handed
/// over, so only the root is named.)
[[noreturn]] void rifiuta(ErroreRegistrato e, const LetturaMspdi& lettura, bool elementi_letti) {
    if (e.codice == XML_ERR_DOCUMENT_END && lettura.percorso.lunghezza() > 0)
        e.descrizione = "il file finisce prima della chiusura di <" + std::string(lettura.percorso.nome(0)) + ">";
    else if (e.codice == XML_ERR_DOCUMENT_END && !elementi_letti)
        e.descrizione = "il file non contiene alcun elemento";
    e.descrizione += e.posizione;
    switch (e.genere) {
        case Genere::Entita: throw ErroreComando("entità XML non valida: " + e.descrizione);
        case Genere::Testo: throw ErroreComando("testo XML non valido: " + e.descrizione);
        case Genere::Sintassi: break;
    }
    throw ErroreComando("XML non valido: " + e.descrizione);
}

/// The reader pulls its input in pieces from the bytes held in memory, so no
/// copy of the file is made and any size is read.
struct Sorgente {
    std::string_view resto;
};

int leggi_pezzo(void* contesto, char* buffer, int lunghezza) {
    auto& s = *static_cast<Sorgente*>(contesto);
    const auto n = std::min(s.resto.size(), static_cast<std::size_t>(lunghezza));
    std::memcpy(buffer, s.resto.data(), n);
    s.resto.remove_prefix(n);
    return static_cast<int>(n);
}

struct LiberaLettore {
    void operator()(xmlTextReaderPtr r) const { xmlFreeTextReader(r); }
};

std::string_view vista_nodo(const xmlChar* testo) {
    return testo ? std::string_view(reinterpret_cast<const char*>(testo)) : std::string_view();
}

}  // namespace

PianoImportato leggi_piano_mspdi(std::string_view dati) {
    // XML allows no NUL character anywhere: NUL bytes mean UTF-16 or UTF-32.
    if (!utf8_valido(dati) || dati.find('\0') != std::string_view::npos) throw ErroreComando("file XML non UTF-8");
    if (dati.starts_with("\xEF\xBB\xBF")) dati.remove_prefix(3);
    if (!LimiteAttributiXml().scorri(dati)) throw ErroreComando("XML non valido: " + std::string(kTroppiAttributiXml));

    Sorgente sorgente{dati};
    ErroreRegistrato errore;
    std::unique_ptr<xmlTextReader, LiberaLettore> lettore(
        xmlReaderForIO(leggi_pezzo, nullptr, &sorgente, nullptr, "UTF-8", kOpzioniMspdi));
    if (!lettore) throw ErroreComando("XML non valido: lettore XML non disponibile");
    xmlTextReaderSetStructuredErrorHandler(lettore.get(), registra_errore, &errore);

    LetturaMspdi lettura;
    bool elementi_letti = false;
    for (;;) {
        const int esito = xmlTextReaderRead(lettore.get());
        if (errore.presente) rifiuta(errore, lettura, elementi_letti);
        if (esito == 0) break;
        if (esito < 0) rifiuta({true, Genere::Sintassi, "lettura interrotta"}, lettura, elementi_letti);
        switch (xmlTextReaderNodeType(lettore.get())) {
            case XML_READER_TYPE_ELEMENT: {
                elementi_letti = true;
                apri_elemento_mspdi(lettura, nome_locale(vista_nodo(xmlTextReaderConstName(lettore.get()))));
                if (xmlTextReaderIsEmptyElement(lettore.get())) chiudi_elemento_mspdi(lettura);
                break;
            }
            case XML_READER_TYPE_END_ELEMENT:
                chiudi_elemento_mspdi(lettura);
                break;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                accoda_testo_mspdi(lettura, vista_nodo(xmlTextReaderConstValue(lettore.get())));
                break;
            case XML_READER_TYPE_ENTITY_REFERENCE:
                // Anything but the predefined entities and character
                // references, which arrive already replaced inside the text.
                throw ErroreComando("entità XML non valida: &" +
                                    std::string(vista_nodo(xmlTextReaderConstName(lettore.get()))) + ";");
            default:
                // CDATA, comments, processing instructions, the document type.
                break;
        }
    }
    if (lettura.piano.task.empty())
        throw ErroreComando("nessun task trovato nel file XML: è un export di MS Project?");
    return std::move(lettura.piano);
}

}  // namespace orvanta
