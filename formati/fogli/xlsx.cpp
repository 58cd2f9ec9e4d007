/*
 * Turns an .xlsx package into sheets of typed cells. The workbook part gives the sheet names and
 * relation ids, the relations part maps those ids to part paths, and shared strings and styles are
 * loaded before the cells, which refer to both by index. Each part is streamed from libzip into
 * libxml's pull reader, and one Budget is passed by reference through a whole read so that the
 * parts draw on the same total. Damage to one part throws ErroreParte, which the entry points turn
 * into a sheet's error or a failure of the read, while Rifiuto passes through those handlers.
 */
#include "formati/fogli/xlsx.hpp"

#include <libxml/xmlreader.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/core/errore.hpp"
#include "db/core/limite_attributi_xml.hpp"
#include "db/core/numero_testo.hpp"
#include "db/core/testo.hpp"

namespace orvanta {
namespace {

// No network access while parsing, and the encoding named in a part's XML declaration is ignored:
// the reader is told UTF-8, the same reading of the bytes that the search in leggi_da_zip relies
// on.
constexpr int kOpzioni = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC;

// zip_discard closes the archive without writing anything back, which suits one opened read-only.
struct ChiudiZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ChiudiZip>;

// Damage confined to one part. It derives straight from std::runtime_error and not from
// ErroreLibro, so a handler for ErroreParte lets a Rifiuto go by, and each caller has to decide
// how far the damage reaches.
struct ErroreParte : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A null string becomes an empty view. The view points into memory of the reader, and a node's
// value may be gone after the next read, so copy whatever must outlive the current node.
std::string_view vista(const xmlChar* t) { return t ? std::string_view(reinterpret_cast<const char*>(t)) : std::string_view(); }

// Refusals of a hostile package: they end the whole read, never just a sheet.
struct Rifiuto : ErroreLibro {
    using ErroreLibro::ErroreLibro;
};

// Inflated bytes still allowed to the parts of one read.
struct Budget {
    // Lowered by leggi_da_zip block by block. A part that is opened twice is paid for twice.
    std::uint64_t residuo = kMassimoLibro;
};

constexpr const char* kTroppoGrande = "una parte del file supera la dimensione massima decompressa";

constexpr const char* kDoctype = "una parte del file contiene una dichiarazione DOCTYPE";
constexpr std::string_view kSegnoDoctype = "<!DOCTYPE";

// A part's bytes as libzip inflates them, counted against the caps: the
// declared size is not trusted, the bytes actually delivered are. A
// document type declaration, whose entities could reach outside files or
// multiply themselves, stops the part before the parser sees it; the last
// bytes of each block are kept so that a split declaration is seen too. An
// element with more attributes than any part needs is stopped there too.
struct Flusso {
    zip_file_t* file = nullptr;
    std::uint64_t letti = 0;
    Budget* budget = nullptr;
    // The three flags carry the reason for a stop: the callback can tell libxml nothing more than
    // -1, so avanza reads them afterwards to pick the refusal.
    bool superato = false;
    bool doctype = false;
    bool troppi_attributi = false;
    bool esaurito = false;  // every byte of the part was handed over
    // At most the last eight bytes seen so far, one less than the length of the DOCTYPE mark.
    std::string coda;
    LimiteAttributiXml limite;
};

// Read callback for libxml: returns the bytes delivered, 0 at the end of the part, -1 to stop. The
// checks run before the return, so a block that fails one is not handed to the parser.
int leggi_da_zip(void* contesto, char* buffer, int lunghezza) {
    auto* flusso = static_cast<Flusso*>(contesto);
    const zip_int64_t letti = zip_fread(flusso->file, buffer, static_cast<zip_uint64_t>(lunghezza));
    if (letti < 0) return -1;
    if (letti == 0) flusso->esaurito = true;
    const auto n = static_cast<std::uint64_t>(letti);
    flusso->letti += n;
    // The comparison with the budget must come before the subtraction below: residuo is unsigned
    // and would wrap to a huge allowance if n were larger.
    if (flusso->letti > kMassimoParte || n > flusso->budget->residuo) {
        flusso->superato = true;
        return -1;
    }
    flusso->budget->residuo -= n;
    const std::string_view blocco(buffer, static_cast<std::size_t>(n));
    const std::size_t margine = kSegnoDoctype.size() - 1;
    // A mark split between blocks has at most eight of its nine bytes on either side, so the tail
    // plus the first eight new bytes is enough to find it: "<!DOC" then "TYPE" join here. A mark
    // lying wholly inside the block is found by the second search.
    const std::string giunto = flusso->coda + std::string(blocco.substr(0, margine));
    if (giunto.find(kSegnoDoctype) != std::string::npos || blocco.find(kSegnoDoctype) != std::string_view::npos) {
        flusso->doctype = true;
        return -1;
    }
    if (!flusso->limite.scorri(blocco)) {
        flusso->troppi_attributi = true;
        return -1;
    }
    // A block shorter than eight bytes cannot fill the tail by itself, so the tail is cut from the
    // joined text. Blocks "<!D", "OCT", "YPE" leave "<!D", then "<!DOCT", and the third completes
    // the mark.
    if (blocco.size() >= margine) flusso->coda = blocco.substr(blocco.size() - margine);
    else flusso->coda = giunto.substr(giunto.size() - std::min(giunto.size(), margine));
    return static_cast<int>(letti);
}

// One part of the package under the pull reader.
class ParteXml {
public:
    // An absent part is not an error here: the object is built without a reader, and callers must
    // test presente() before avanza(), since several parts are optional.
    ParteXml(zip_t* zip, const std::string& nome, Budget& budget) {
        zip_stat_t info;
        zip_stat_init(&info);
        // An oversized part is refused on its declared size before anything is inflated. One that
        // declares less than it holds gets past this test and is stopped by the count in
        // leggi_da_zip.
        if (zip_stat(zip, nome.c_str(), 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE) &&
            (info.size > kMassimoParte || info.size > budget.residuo))
            throw Rifiuto(kTroppoGrande);
        flusso_.budget = &budget;
        flusso_.file = zip_fopen(zip, nome.c_str(), 0);
        if (!flusso_.file) return;
        // The reader keeps the address of flusso_, and the error handler below keeps this, so the
        // object must stay where it was built; hence the deleted copies. No close callback is
        // given because the destructor closes the zip file itself.
        lettore_ = xmlReaderForIO(leggi_da_zip, nullptr, &flusso_, nullptr, "UTF-8", kOpzioni);
        if (!lettore_) throw ErroreParte("lettore XML non disponibile");
        xmlTextReaderSetStructuredErrorHandler(lettore_, annota_errore, this);
    }
    ~ParteXml() {
        // The reader goes first because its callback still refers to the open zip file.
        if (lettore_) xmlFreeTextReader(lettore_);
        if (flusso_.file) zip_fclose(flusso_.file);
    }
    ParteXml(const ParteXml&) = delete;
    ParteXml& operator=(const ParteXml&) = delete;

    bool presente() const { return flusso_.file != nullptr; }

    /// The next node; false at the end. A malformed part throws, and so
    /// does, as a refusal, one beyond the caps or holding a DTD.
    bool avanza() {
        const int esito = xmlTextReaderRead(lettore_);
        // The flags are tested before the parser's result. A stopped callback would otherwise
        // surface as a plain XML error, and a refusal would be mistaken for damage to a single
        // part.
        if (flusso_.superato) throw Rifiuto(kTroppoGrande);
        if (flusso_.doctype) throw Rifiuto(kDoctype);
        if (flusso_.troppi_attributi) throw Rifiuto(kTroppiAttributiXml);
        if (esito < 0) throw ErroreParte(messaggio());
        return esito == 1;
    }
    int tipo() const { return xmlTextReaderNodeType(lettore_); }
    // Names are compared without their prefix, so "x:row" counts as "row" whichever prefix the
    // producer chose.
    bool elemento(std::string_view nome) const { return tipo() == XML_READER_TYPE_ELEMENT && locale() == nome; }
    bool fine(std::string_view nome) const { return tipo() == XML_READER_TYPE_END_ELEMENT && locale() == nome; }
    // An element written as <c/> gives a start node and no end node. Loops that wait for fine()
    // must check this first, or they would run on into the elements that follow.
    bool vuoto() const { return xmlTextReaderIsEmptyElement(lettore_) == 1; }
    std::string_view locale() const { return vista(xmlTextReaderConstLocalName(lettore_)); }
    std::string_view valore() const { return vista(xmlTextReaderConstValue(lettore_)); }
    bool testo() const {
        const int t = tipo();
        return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE ||
               t == XML_READER_TYPE_WHITESPACE || t == XML_READER_TYPE_CDATA;
    }

    /// The attribute with this local name, whatever its namespace.
    std::optional<std::string> attributo(std::string_view nome) const {
        // Walking the attributes moves the reader's cursor off the element. It is moved back
        // before returning, so that tipo(), vuoto() and further lookups still refer to the
        // element.
        std::optional<std::string> trovato;
        if (xmlTextReaderMoveToFirstAttribute(lettore_) != 1) return trovato;
        do {
            if (vista(xmlTextReaderConstLocalName(lettore_)) == nome) {
                trovato = std::string(valore());
                break;
            }
        } while (xmlTextReaderMoveToNextAttribute(lettore_) == 1);
        xmlTextReaderMoveToElement(lettore_);
        return trovato;
    }

    /// All the text up to the end of the current element (which must not be empty).
    std::string testo_fino_a(std::string_view nome) {
        std::string t;
        // Returns at once for an empty element, which has no end node to wait for. Otherwise the
        // reader is left on the closing tag, and the caller's next avanza() steps past it.
        if (vuoto()) return t;
        while (avanza() && !fine(nome))
            if (testo()) t += valore();
        return t;
    }

private:
    // The first error the parser reports is the one that stopped it; later
    // ones follow from it.
    static void annota_errore(void* contesto, xmlErrorPtr errore) {
        auto* parte = static_cast<ParteXml*>(contesto);
        // Warnings are ignored, and a codice_ of 0 means that nothing has been recorded yet.
        if (!errore || errore->level < XML_ERR_ERROR || parte->codice_ != 0) return;
        parte->codice_ = errore->code;
        parte->riga_ = errore->line;
    }
    // The parser's own texts are English and name its internals: the user
    // is told what is wrong with the file in words of his own.
    std::string causa() const {
        switch (codice_) {
            case XML_ERR_DOCUMENT_END:
            case XML_ERR_ENTITY_NOT_FINISHED:
            case XML_ERR_ATTRIBUTE_NOT_STARTED:
            case XML_ERR_ATTRIBUTE_NOT_FINISHED:
            case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
            case XML_ERR_LITERAL_NOT_STARTED:
            case XML_ERR_NAME_REQUIRED:
            case XML_ERR_EQUAL_REQUIRED:
            case XML_ERR_DOCTYPE_NOT_FINISHED:
            case XML_ERR_CDATA_NOT_FINISHED:
            case XML_ERR_GT_REQUIRED:
            case XML_ERR_LTSLASH_REQUIRED:
            case XML_ERR_TAG_NOT_FINISHED:
                // Markup left open when the bytes ran out: the part was cut.
                if (flusso_.esaurito) return "parte troncata";
                return "struttura non valida";
            case XML_ERR_DOCUMENT_EMPTY: return "parte vuota";
            case XML_ERR_TAG_NAME_MISMATCH: return "elemento chiuso con un nome diverso";
            case XML_ERR_INTERNAL_ERROR: return "annidamento oltre il limite";
            case XML_ERR_INVALID_CHAR:
            case XML_ERR_INVALID_CHARREF:
            case XML_ERR_INVALID_DEC_CHARREF:
            case XML_ERR_INVALID_HEX_CHARREF: return "carattere non ammesso";
            case XML_ERR_UNDECLARED_ENTITY:
            case XML_WAR_UNDECLARED_ENTITY:
            case XML_ERR_ENTITYREF_SEMICOL_MISSING: return "riferimento a entità non valido";
            case XML_ERR_ATTRIBUTE_REDEFINED: return "attributo ripetuto";
            default: return "struttura non valida";
        }
    }
    std::string messaggio() const {
        // The reader can fail without having reported an error, in which case there is no cause or
        // line to give. Otherwise the text reads like "XML non valido: parte troncata alla riga
        // 12".
        if (codice_ == 0) return "XML non valido";
        return "XML non valido: " + causa() + " alla riga " + std::to_string(riga_);
    }

    int codice_ = 0;
    int riga_ = 0;
    Flusso flusso_;
    xmlTextReaderPtr lettore_ = nullptr;
};

// "_x000D_" and the like stand for one UTF-16 unit in OOXML texts.
std::string senza_escape_x(std::string t) {
    // Most texts hold no escape and are returned unchanged without a scan of each character.
    if (t.find("_x") == std::string::npos) return t;
    std::string fuori;
    for (std::size_t i = 0; i < t.size();) {
        // The length test comes before t[i + 6], which keeps the index in range. Output is not
        // scanned again, so "_x005F_x000D_" becomes the literal text "_x000D_": the first seven
        // characters give "_" and the rest is copied as it is.
        if (t.compare(i, 2, "_x") == 0 && i + 7 <= t.size() && t[i + 6] == '_' &&
            std::all_of(t.begin() + static_cast<long>(i) + 2, t.begin() + static_cast<long>(i) + 6,
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            // The unit is written out as UTF-8: "_x00E8_" gives 0xE8, which takes the two-byte
            // branch and becomes C3 A8.
            const unsigned long u = std::strtoul(t.substr(i + 2, 4).c_str(), nullptr, 16);
            if (u < 0x80) {
                fuori += static_cast<char>(u);
            } else if (u < 0x800) {
                fuori += static_cast<char>(0xC0 | (u >> 6));
                fuori += static_cast<char>(0x80 | (u & 0x3F));
            } else if (u < 0xD800 || u > 0xDFFF) {
                fuori += static_cast<char>(0xE0 | (u >> 12));
                fuori += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                fuori += static_cast<char>(0x80 | (u & 0x3F));
            } else {
                // Half of a surrogate pair has no UTF-8 form, and units are decoded one by one, so
                // each half becomes the replacement character U+FFFD.
                fuori += "\xEF\xBF\xBD";
            }
            i += 7;
        } else {
            fuori += t[i++];
        }
    }
    return fuori;
}

// The text of an <si> or <is>: its runs, phonetic runs left out.
std::string testo_ricco(ParteXml& parte, std::string_view contenitore) {
    std::string t;
    if (parte.vuoto()) return t;
    // Depth of open <rPh> elements; a <t> met while it is above zero is a reading aid and not part
    // of the text. An empty <rPh/> is not counted, because no end node would bring the depth down
    // again.
    int fonetica = 0;
    while (parte.avanza() && !parte.fine(contenitore)) {
        if (parte.elemento("rPh") && !parte.vuoto()) ++fonetica;
        else if (parte.fine("rPh")) --fonetica;
        else if (parte.elemento("t") && fonetica == 0) t += parte.testo_fino_a("t");
    }
    return senza_escape_x(std::move(t));
}

// Resolves a relation target against base, which must end in "/". With base "xl/",
// "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "/xl/styles.xml" gives
// "xl/styles.xml", and "../a.xml" gives "a.xml". Zip entry names have no leading slash, so that
// one is dropped.
std::string percorso_parte(std::string_view base, std::string_view bersaglio) {
    if (bersaglio.starts_with("/")) return std::string(bersaglio.substr(1));
    std::string p(base);
    std::string_view b = bersaglio;
    while (b.starts_with("../")) {
        b.remove_prefix(3);
        // The search starts before the trailing slash, or it would find that one and go up no
        // level: "a/b/" becomes "a/". At the root the path stays empty, however many "../" follow.
        const auto barra = p.find_last_of('/', p.size() >= 2 ? p.size() - 2 : 0);
        p = barra == std::string::npos ? std::string() : p.substr(0, barra + 1);
    }
    return p + std::string(b);
}

enum class Formato { generale, data, percento };

// A format code is a date when a day, month, year, hour or second letter stands outside quoted
// text, escapes and brackets. "[Red]0.00" is not one, since the d lies in brackets; "[h]:mm" is
// one through its m.
bool formato_data_personalizzato(std::string_view codice) {
    bool virgolette = false;
    for (std::size_t i = 0; i < codice.size(); ++i) {
        const char c = codice[i];
        if (c == '"') virgolette = !virgolette;
        else if (virgolette) continue;
        else if (c == '\\' || c == '_' || c == '*') ++i;
        else if (c == '[') {
            const auto chiusa = codice.find(']', i);
            if (chiusa == std::string_view::npos) return false;
            i = chiusa;
        } else if (std::strchr("dmyhsDMYHS", c)) return true;
    }
    return false;
}

// The workbook's own definition of an id wins over the built-in meaning. Percent is looked for
// before dates and outside quotes: "0.0%" is a percentage, while 0" %" is a plain number.
Formato formato_di(int id, const std::unordered_map<int, std::string>& personalizzati) {
    if (const auto it = personalizzati.find(id); it != personalizzati.end()) {
        const std::string& c = it->second;
        bool virgolette = false;
        for (char ch : c) {
            if (ch == '"') virgolette = !virgolette;
            else if (ch == '%' && !virgolette) return Formato::percento;
        }
        return formato_data_personalizzato(c) ? Formato::data : Formato::generale;
    }
    // Built-in formats are referred to by id without a code in the file, so they can be told apart
    // by number alone.
    if (id == 9 || id == 10) return Formato::percento;
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return Formato::data;
    return Formato::generale;
}

// Returns one format per <xf> of cellXfs, in file order, because a cell's "s" attribute is a
// position in that list. Without a styles part the list is empty and numbers get neither the date
// nor the percent mark.
std::vector<Formato> leggi_stili(zip_t* zip, const std::string& nome, Budget& budget) {
    std::vector<Formato> stili;
    ParteXml parte(zip, nome, budget);
    if (!parte.presente()) return stili;
    std::unordered_map<int, std::string> personalizzati;
    std::vector<int> id_xf;
    // Other lists in the styles part also hold <xf> elements; counting those would shift the
    // positions that cells refer to.
    bool in_xf = false;
    while (parte.avanza()) {
        if (parte.elemento("numFmt")) {
            const auto id = parte.attributo("numFmtId");
            if (id) personalizzati[std::atoi(id->c_str())] = parte.attributo("formatCode").value_or("");
        } else if (parte.elemento("cellXfs")) {
            in_xf = !parte.vuoto();
        } else if (parte.fine("cellXfs")) {
            in_xf = false;
        } else if (in_xf && parte.elemento("xf")) {
            // An <xf> without a format id is still added, as id 0, to keep the positions of the
            // later ones.
            id_xf.push_back(std::atoi(parte.attributo("numFmtId").value_or("0").c_str()));
        }
    }
    // Ids are resolved after the whole part is read, so the result does not depend on whether the
    // custom codes come before or after cellXfs.
    for (const int id : id_xf) stili.push_back(formato_di(id, personalizzati));
    return stili;
}

// Cells refer to these texts by position, so an empty <si> is added as an empty string. A missing
// part gives an empty table, not an error.
std::vector<std::string> leggi_stringhe(zip_t* zip, const std::string& nome, Budget& budget) {
    std::vector<std::string> stringhe;
    ParteXml parte(zip, nome, budget);
    if (!parte.presente()) return stringhe;
    while (parte.avanza())
        if (parte.elemento("si")) stringhe.push_back(testo_ricco(parte, "si"));
    return stringhe;
}

// "B3" → (2, 1), counted from 0.
bool leggi_riferimento(std::string_view r, std::size_t& riga, std::size_t& colonna) {
    // Letters are digits in base 26 counted from 1: for "AB12", c goes 1, then 1 * 26 + 2 = 28,
    // giving column 27, and row 12 gives 11. Three letters and eight digits at most are taken, so
    // neither sum can overflow.
    std::size_t i = 0, c = 0, n = 0;
    while (i < r.size() && std::isalpha(static_cast<unsigned char>(r[i])) && i < 3)
        c = c * 26 + static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(r[i++])) - 'A' + 1);
    if (c == 0 || c > 16384) return false;
    const std::size_t inizio = i;
    while (i < r.size() && std::isdigit(static_cast<unsigned char>(r[i])) && i - inizio < 8) n = n * 10 + static_cast<std::size_t>(r[i++] - '0');
    // Anything left over, such as a fourth letter or a trailing sign, makes the reference invalid.
    // The outputs are written only on success.
    if (i != r.size() || n == 0 || n > 1048576) return false;
    riga = n - 1;
    colonna = c - 1;
    return true;
}

// Builds a cell from its raw value and type. A cell without a value, with a string index past the
// table or with an unusable number is returned as constructed, which leggi_celle relies on when it
// marks formulas.
Cella cella_da(std::string_view tipo, std::string valore, bool ha_valore, std::optional<std::size_t> stile,
               const std::vector<std::string>& stringhe, const std::vector<Formato>& stili) {
    Cella cella;
    if (!ha_valore) return cella;
    if (tipo == "s") {
        const char* fine = nullptr;
        const unsigned long i = std::strtoul(valore.c_str(), const_cast<char**>(&fine), 10);
        if (i < stringhe.size()) {
            cella.tipo = Cella::Tipo::testo;
            cella.testo = stringhe[i];
        }
    } else if (tipo == "str" || tipo == "inlineStr" || tipo == "d") {
        cella.tipo = Cella::Tipo::testo;
        // Only "str" is decoded here: inline texts already went through testo_ricco, and a second
        // pass would turn a literal "_x000D_" into a carriage return.
        cella.testo = tipo == "str" ? senza_escape_x(std::move(valore)) : std::move(valore);
    } else if (tipo == "b") {
        cella.tipo = Cella::Tipo::booleano;
        cella.numero = valore == "1" || valore == "true" ? 1 : 0;
    } else if (tipo == "e") {
        cella.tipo = Cella::Tipo::errore;
        cella.testo = std::move(valore);
    } else if (const auto numero = leggi_numero_decimale(valore)) {
        // A value beyond the double range (1E+400) or a word such as NaN is
        // no number; it stays empty rather than turning into a text.
        cella.tipo = Cella::Tipo::numero;
        cella.numero = *numero;
        // A style position beyond the list leaves both marks unset instead of failing the cell.
        if (stile && *stile < stili.size()) {
            cella.data = stili[*stile] == Formato::data;
            cella.percento = stili[*stile] == Formato::percento;
        }
    }
    return cella;
}

RaccoltaCelle leggi_celle(zip_t* zip, const std::string& nome, const std::vector<std::string>& stringhe,
                          const std::vector<Formato>& stili, Budget& budget) {
    ParteXml parte(zip, nome, budget);
    // Unlike strings and styles, the sheet's own part is required.
    if (!parte.presente()) throw ErroreParte("parte " + nome + " mancante");
    RaccoltaCelle raccolta;
    // Row and cell references are optional, so these counters supply the missing ones. After <row
    // r="3"> riga is 2 and prossima_riga 3; a cell "D3" then sets colonna to 4, and a following
    // cell without a reference lands in column E.
    std::size_t riga = 0, prossima_riga = 0, colonna = 0;
    while (parte.avanza()) {
        if (parte.elemento("row")) {
            riga = prossima_riga;
            if (const auto r = parte.attributo("r")) {
                const auto numero = std::strtoull(r->c_str(), nullptr, 10);
                if (numero > 1048576) throw Rifiuto("riga " + cita(*r) + " oltre il limite del foglio");
                // A number of 0 is treated like a missing one: the row follows the previous one.
                if (numero > 0) riga = static_cast<std::size_t>(numero) - 1;
            }
            prossima_riga = riga + 1;
            colonna = 0;
        } else if (parte.elemento("c")) {
            std::size_t r = riga, c = colonna;
            if (const auto rif = parte.attributo("r"); rif && !leggi_riferimento(*rif, r, c))
                throw Rifiuto("riferimento di cella «" + cita(*rif) + "» non valido");
            // leggi_riferimento already bounds explicit references; this catches a cell without
            // one that the counter places after the last column.
            if (c >= 16384) throw Rifiuto("cella oltre la colonna XFD");
            const std::string tipo = parte.attributo("t").value_or("n");
            std::optional<std::size_t> stile;
            if (const auto s = parte.attributo("s")) stile = std::strtoull(s->c_str(), nullptr, 10);
            std::string valore;
            bool ha_valore = false, ha_formula = false;
            if (!parte.vuoto()) {
                while (parte.avanza() && !parte.fine("c")) {
                    if (parte.elemento("f")) {
                        ha_formula = true;
                    } else if (parte.elemento("v")) {
                        valore = parte.testo_fino_a("v");
                        // Set even when <v> is empty, so an empty text result differs from a cell
                        // with no value.
                        ha_valore = true;
                    } else if (parte.elemento("is")) {
                        valore = testo_ricco(parte, "is");
                        ha_valore = true;
                    }
                }
            }
            Cella cella = cella_da(tipo, std::move(valore), ha_valore, stile, stringhe, stili);
            // A formula whose stored result was read counts as an ordinary value. The mark is for
            // those left empty, either with no stored result or with one that cella_da could not
            // use.
            cella.formula = ha_formula && cella.tipo == Cella::Tipo::vuota;
            raccolta.aggiungi(r, c, std::move(cella));
            riga = r;
            colonna = c + 1;
        }
    }
    return raccolta;
}

struct Relazioni {
    std::unordered_map<std::string, std::string> bersagli;  // id → part
    // Part paths, empty when no relation of that type exists; callers then fall back to the usual
    // names under base.
    std::string stringhe, stili;
};

Relazioni leggi_relazioni(zip_t* zip, const std::string& base, Budget& budget) {
    Relazioni rel;
    ParteXml parte(zip, base + "_rels/workbook.xml.rels", budget);
    // Without this part no sheet id can be resolved, and the callers report the relation as
    // missing.
    if (!parte.presente()) return rel;
    while (parte.avanza()) {
        if (!parte.elemento("Relationship")) continue;
        const auto id = parte.attributo("Id");
        const auto bersaglio = parte.attributo("Target");
        const std::string tipo = parte.attributo("Type").value_or("");
        if (!id || !bersaglio) continue;
        const std::string percorso = percorso_parte(base, *bersaglio);
        rel.bersagli[*id] = percorso;
        // Compared by ending because the start of the type URI differs between the transitional
        // and strict forms of the format.
        if (tipo.ends_with("/sharedStrings")) rel.stringhe = percorso;
        if (tipo.ends_with("/styles")) rel.stili = percorso;
    }
    return rel;
}

// libzip's own texts are English: the cause in words of the application.
std::string causa_zip(int codice) {
    switch (codice) {
        case ZIP_ER_NOENT: return "il file non esiste";
        case ZIP_ER_OPEN: return "il file non si lascia aprire";
        case ZIP_ER_READ:
        case ZIP_ER_SEEK: return "il file non si lascia leggere";
        case ZIP_ER_NOZIP: return "il file non è un archivio zip";
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC: return "l'archivio zip è danneggiato o troncato";
        case ZIP_ER_MEMORY: return "memoria insufficiente";
        case ZIP_ER_COMPNOTSUPP: return "l'archivio usa una compressione non supportata";
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD: return "l'archivio è cifrato";
        default: return "l'archivio zip non si lascia leggere";
    }
}

Zip apri_zip(const std::string& percorso) {
    int codice = 0;
    // When zip_open fails there is no archive handle to question, so the cause comes from the code
    // it writes. The returned handle must outlive any ParteXml opened on it.
    Zip zip(zip_open(percorso.c_str(), ZIP_RDONLY, &codice));
    if (!zip) throw ErroreLibro(causa_zip(codice));
    return zip;
}

struct VoceFoglio {
    // rid is the key into Relazioni::bersagli.
    std::string nome, rid;
};

// The sheets of xl/workbook.xml in workbook order, and its date system.
std::vector<VoceFoglio> leggi_elenco_fogli(zip_t* zip, const std::string& base, Budget& budget, bool& data_1904) {
    std::vector<VoceFoglio> fogli;
    try {
        ParteXml libro(zip, base + "workbook.xml", budget);
        if (!libro.presente()) throw ErroreLibro("parte " + base + "workbook.xml mancante");
        while (libro.avanza()) {
            if (libro.elemento("workbookPr")) {
                const std::string d = libro.attributo("date1904").value_or("");
                // Written only when workbookPr is present; otherwise the caller's value stands.
                data_1904 = d == "1" || d == "true";
            } else if (libro.elemento("sheet")) {
                // The relation id is usually written r:id and is found by its local name; sheetId
                // is a different name and does not match.
                fogli.push_back({libro.attributo("name").value_or(""), libro.attributo("id").value_or("")});
            }
        }
    } catch (const ErroreParte& e) {
        // Without a readable sheet list nothing else can be located, so damage here fails the
        // whole workbook.
        throw ErroreLibro(e.what());
    }
    return fogli;
}

}  // namespace

// Reads the first sheet in workbook order and reports failures as ErroreComando. The inner handler
// names the sheet when one of the parts it needs is damaged; the outer one covers the archive, the
// workbook part and refusals.
FoglioLetto leggi_primo_foglio_xlsx(const std::string& percorso) {
    const std::string base = "xl/";
    FoglioLetto foglio;
    try {
        Zip zip = apri_zip(percorso);
        Budget budget;
        const auto fogli = leggi_elenco_fogli(zip.get(), base, budget, foglio.data_1904);
        if (fogli.empty()) throw ErroreComando("il workbook non contiene fogli");
        foglio.nome = fogli.front().nome;
        try {
            const Relazioni rel = leggi_relazioni(zip.get(), base, budget);
            const auto it = rel.bersagli.find(fogli.front().rid);
            if (it == rel.bersagli.end())
                throw ErroreParte("relazione «" + fogli.front().rid + "» del foglio mancante");
            const auto stringhe =
                leggi_stringhe(zip.get(), rel.stringhe.empty() ? base + "sharedStrings.xml" : rel.stringhe, budget);
            const auto stili = leggi_stili(zip.get(), rel.stili.empty() ? base + "styles.xml" : rel.stili, budget);
            foglio.righe = leggi_celle(zip.get(), it->second, stringhe, stili, budget).compatta();
        } catch (const ErroreParte& e) {
            throw ErroreComando("foglio «" + foglio.nome + "» non leggibile: " + e.what());
        }
    } catch (const ErroreLibro& e) {
        throw ErroreComando(std::string("Excel non leggibile: ") + e.what());
    }
    return foglio;
}

// Parses each .xml and .rels entry to its end and discards the nodes, so it returns normally only
// if they are well formed and together within one budget. Other entries, such as images, are not
// opened. The first damaged part ends the check and is named in the error.
void verifica_parti_xlsx(const std::string& percorso) {
    Zip zip = apri_zip(percorso);
    Budget budget;
    const zip_int64_t voci = zip_get_num_entries(zip.get(), 0);
    if (voci <= 0) throw ErroreLibro("il pacchetto non contiene parti");
    for (zip_int64_t i = 0; i < voci; ++i) {
        const char* nome = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), 0);
        if (nome == nullptr) throw ErroreLibro("elenco delle parti illeggibile");
        const std::string_view n(nome);
        if (!n.ends_with(".xml") && !n.ends_with(".rels")) continue;
        try {
            ParteXml parte(zip.get(), nome, budget);
            if (!parte.presente()) throw ErroreParte("parte illeggibile");
            while (parte.avanza()) {
            }
        } catch (const ErroreParte& e) {
            throw ErroreLibro("parte «" + std::string(n) + "»: " + e.what());
        }
    }
}

// Reads the sheets that scegli accepts. nomi, fogli and errori run parallel to the workbook order:
// a sheet that was not chosen keeps its name and an empty place in the other two.
LibroLetto leggi_libro_xlsx(const std::string& percorso, const std::function<bool(const std::string&)>& scegli) {
    const std::string base = "xl/";
    Zip zip = apri_zip(percorso);
    Budget budget;
    LibroLetto libro;
    const auto fogli = leggi_elenco_fogli(zip.get(), base, budget, libro.data_1904);
    std::vector<bool> scelti;
    for (const auto& f : fogli) {
        libro.nomi.push_back(f.nome);
        // Asked once per sheet, before any cells are read.
        scelti.push_back(scegli(f.nome));
    }
    libro.fogli.resize(fogli.size());
    libro.errori.resize(fogli.size());
    // With nothing chosen, the names are enough and the shared parts are left unread.
    if (std::find(scelti.begin(), scelti.end(), true) == scelti.end()) return libro;
    Relazioni rel;
    std::vector<std::string> stringhe;
    std::vector<Formato> stili;
    try {
        rel = leggi_relazioni(zip.get(), base, budget);
        stringhe = leggi_stringhe(zip.get(), rel.stringhe.empty() ? base + "sharedStrings.xml" : rel.stringhe, budget);
        stili = leggi_stili(zip.get(), rel.stili.empty() ? base + "styles.xml" : rel.stili, budget);
    } catch (const ErroreParte& e) {
        // The chosen sheets depend on these shared parts, so damage here ends the read instead of
        // being noted against one sheet.
        throw ErroreLibro(e.what());
    }
    for (std::size_t i = 0; i < fogli.size(); ++i) {
        if (!scelti[i]) continue;
        const auto it = rel.bersagli.find(fogli[i].rid);
        if (it == rel.bersagli.end()) {
            libro.errori[i] = "relazione «" + cita(fogli[i].rid) + "» del foglio mancante";
            continue;
        }
        try {
            // The assignment happens after the part has been read to its end, so a sheet that
            // breaks off halfway leaves its place empty rather than partly filled. A Rifiuto is
            // not caught below and leaves the function.
            libro.fogli[i] = leggi_celle(zip.get(), it->second, stringhe, stili, budget).compatta_sparsa();
        } catch (const ErroreParte& e) {
            // The caller decides what an unreadable sheet means; hostile
            // packages were refused as a whole.
            libro.errori[i] = e.what();
        }
    }
    return libro;
}

}  // namespace orvanta
