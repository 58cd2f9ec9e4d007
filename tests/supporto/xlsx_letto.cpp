/*
 * Reads a saved xlsx back into plain structures that tests can compare, using libzip for the
 * archive and libxml2 for its parts. Shared strings and styles are loaded first, because cells
 * refer to both by index. The workbook's relationships then lead from each sheet entry to its XML,
 * and a last pass over the archive's names collects charts and drawing anchors. The helpers throw
 * on a missing or malformed part, and the public entry point turns that into a test failure.
 */
#include "tests/supporto/xlsx_letto.hpp"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace orvanta::test {
namespace {

// Releases the archive on every way out of the scope, exceptions included; zip_discard closes it
// without writing anything back.
struct Zip {
    zip_t* z = nullptr;
    ~Zip() {
        if (z != nullptr) zip_discard(z);
    }
};

// An absent part answers nullopt, so a caller can treat it as optional; one that reads short of
// its stated size throws.
std::optional<std::string> parte(zip_t* z, const std::string& nome) {
    zip_stat_t info;
    if (zip_stat(z, nome.c_str(), 0, &info) != 0) return std::nullopt;
    zip_file_t* f = zip_fopen(z, nome.c_str(), 0);
    if (f == nullptr) return std::nullopt;
    std::string testo(info.size, '\0');
    const auto letti = zip_fread(f, testo.data(), info.size);
    zip_fclose(f);
    if (letti != static_cast<zip_int64_t>(info.size)) throw std::runtime_error("parte troncata: " + nome);
    return testo;
}

std::string parte_obbligatoria(zip_t* z, const std::string& nome) {
    auto testo = parte(z, nome);
    if (!testo) throw std::runtime_error("parte mancante: " + nome);
    return *testo;
}

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The nodes belong to the returned document, so callers keep it in a local while they walk them.
Documento analizza(const std::string& xml, const std::string& nome) {
    Documento d(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nome.c_str(), nullptr, XML_PARSE_NONET),
                &xmlFreeDoc);
    if (!d) throw std::runtime_error("XML non valido: " + nome);
    return d;
}

// libxml2 keeps the prefix apart from the name, so "plotArea" also matches c:plotArea.
bool nome_e(const xmlNode* n, const char* locale) {
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), locale) == 0;
}

// Every element named `locale` below `radice`, in document order.
void visita(xmlNode* radice, const char* locale, const std::function<void(xmlNode*)>& azione) {
    for (xmlNode* n = radice; n != nullptr; n = n->next) {
        if (nome_e(n, locale)) azione(n);
        // Matches are searched too, so a nested element of the same name is reported after the
        // outer one.
        if (n->children != nullptr) visita(n->children, locale, azione);
    }
}

// xmlGetProp returns a copy that has to be freed; a missing attribute and an empty one both answer
// an empty string.
std::string attributo(xmlNode* n, const char* nome) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    if (v == nullptr) return {};
    std::string testo(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return testo;
}

// Joins the text of all descendants: a shared string split into the runs "Ab" and "c" answers
// "Abc".
std::string contenuto(xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string testo(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return testo;
}

xmlNode* figlio(xmlNode* n, const char* locale) {
    for (xmlNode* c = n->children; c != nullptr; c = c->next)
        if (nome_e(c, locale)) return c;
    return nullptr;
}

struct Stile {
    std::string formato_numero = "General";
    std::string sfondo;
    bool grassetto = false;
    bool corsivo = false;
};

// Fonts and fills are collected by position, because an xf names them by index. Those under dxfs
// come later in a styles part, so they do not shift the earlier indexes.
std::vector<Stile> leggi_stili(const std::string& xml) {
    const Documento d = analizza(xml, "styles.xml");
    xmlNode* radice = xmlDocGetRootElement(d.get());
    std::map<std::string, std::string> formati;
    visita(radice, "numFmt", [&](xmlNode* n) { formati[attributo(n, "numFmtId")] = attributo(n, "formatCode"); });
    std::vector<std::pair<bool, bool>> caratteri;
    visita(radice, "font", [&](xmlNode* n) {
        caratteri.emplace_back(figlio(n, "b") != nullptr, figlio(n, "i") != nullptr);
    });
    std::vector<std::string> riempimenti;
    visita(radice, "fill", [&](xmlNode* n) {
        std::string rgb;
        xmlNode* motivo = figlio(n, "patternFill");
        if (motivo != nullptr && attributo(motivo, "patternType") == "solid") {
            if (xmlNode* colore = figlio(motivo, "fgColor")) rgb = attributo(colore, "rgb");
        }
        // Pushed even when empty, to keep positions aligned. An ARGB colour loses its alpha:
        // "FFD9E1F2" becomes "D9E1F2".
        riempimenti.push_back(rgb.size() == 8 ? rgb.substr(2) : rgb);
    });
    std::vector<Stile> stili;
    xmlNode* cell_xfs = nullptr;
    visita(radice, "cellXfs", [&](xmlNode* n) { cell_xfs = n; });
    if (cell_xfs == nullptr) return stili;
    // Only the children of cellXfs count: cellStyleXfs holds xf elements too, and including them
    // would shift the index cells use.
    for (xmlNode* xf = cell_xfs->children; xf != nullptr; xf = xf->next) {
        if (!nome_e(xf, "xf")) continue;
        Stile s;
        const std::string id = attributo(xf, "numFmtId");
        // Format 10 is built in, so a file need not declare it; a declared format with that id
        // wins on the next line.
        if (id == "10") s.formato_numero = "0.00%";
        if (formati.count(id) != 0) s.formato_numero = formati[id];
        // The leading "0" turns a missing attribute into index 0, where stoul would throw on an
        // empty string; "3" becomes "03", still 3.
        const std::size_t fill = std::stoul("0" + attributo(xf, "fillId"));
        if (fill < riempimenti.size()) s.sfondo = riempimenti[fill];
        const std::size_t font = std::stoul("0" + attributo(xf, "fontId"));
        if (font < caratteri.size()) std::tie(s.grassetto, s.corsivo) = caratteri[font];
        stili.push_back(s);
    }
    return stili;
}

std::vector<std::string> leggi_stringhe(zip_t* z) {
    std::vector<std::string> stringhe;
    // A workbook without shared strings may lack this part, so its absence gives an empty table
    // instead of an error.
    const auto xml = parte(z, "xl/sharedStrings.xml");
    if (!xml) return stringhe;
    const Documento d = analizza(*xml, "sharedStrings.xml");
    visita(xmlDocGetRootElement(d.get()), "si", [&](xmlNode* n) { stringhe.push_back(contenuto(n)); });
    return stringhe;
}

FoglioLetto leggi_foglio(const std::string& nome, const std::string& xml, const std::vector<std::string>& stringhe,
                         const std::vector<Stile>& stili) {
    FoglioLetto foglio;
    foglio.nome = nome;
    foglio.xml = xml;
    const Documento d = analizza(xml, nome);
    visita(xmlDocGetRootElement(d.get()), "c", [&](xmlNode* n) {
        CellaLetta c;
        c.tipo = attributo(n, "t");
        // The format lets a number cell omit its type.
        if (c.tipo.empty()) c.tipo = "n";
        if (xmlNode* f = figlio(n, "f")) c.formula = contenuto(f);
        if (xmlNode* v = figlio(n, "v")) {
            c.valore = contenuto(v);
            // For type "s" the stored value is an index: "3" picks stringhe[3], and one past the
            // end throws.
            if (c.tipo == "s") c.valore = stringhe.at(std::stoul(*c.valore));
        }
        const std::string s = attributo(n, "s");
        // A cell with no style attribute takes the defaults of Stile, not the first entry of the
        // table.
        const Stile stile = s.empty() ? Stile{} : stili.at(std::stoul(s));
        c.formato_numero = stile.formato_numero;
        c.sfondo = stile.sfondo;
        c.grassetto = stile.grassetto;
        c.corsivo = stile.corsivo;
        foglio.celle[attributo(n, "r")] = c;
    });
    return foglio;
}

std::string cella_di(xmlNode* da) {
    // Anchors count from zero: column 2 and row 4 give "C5". Only one letter is built, so the
    // column has to be 0 to 25.
    const int col = std::stoi(contenuto(figlio(da, "col")));
    const int riga = std::stoi(contenuto(figlio(da, "row")));
    return std::string(1, static_cast<char>('A' + col)) + std::to_string(riga + 1);
}

XlsxLetto leggi(const std::string& percorso) {
    int codice = 0;
    Zip zip;
    zip.z = zip_open(percorso.c_str(), ZIP_RDONLY, &codice);
    if (zip.z == nullptr) throw std::runtime_error("non è un file zip: " + percorso);
    XlsxLetto letto;
    const auto stringhe = leggi_stringhe(zip.z);
    const auto stili = leggi_stili(parte_obbligatoria(zip.z, "xl/styles.xml"));

    std::map<std::string, std::string> destinazioni;
    const Documento rel = analizza(parte_obbligatoria(zip.z, "xl/_rels/workbook.xml.rels"), "workbook.xml.rels");
    visita(xmlDocGetRootElement(rel.get()), "Relationship",
           [&](xmlNode* n) { destinazioni[attributo(n, "Id")] = attributo(n, "Target"); });
    const Documento wb = analizza(parte_obbligatoria(zip.z, "xl/workbook.xml"), "workbook.xml");
    visita(xmlDocGetRootElement(wb.get()), "sheet", [&](xmlNode* n) {
        std::string id;
        // The attribute is r:id; comparing local names finds it under any prefix and leaves
        // sheetId out.
        for (xmlAttr* a = n->properties; a != nullptr; a = a->next)
            if (std::strcmp(reinterpret_cast<const char*>(a->name), "id") == 0) id = contenuto(a->children);
        const std::string nome = attributo(n, "name");
        // Targets are taken as relative to xl/: "worksheets/sheet1.xml" is read from
        // "xl/worksheets/sheet1.xml".
        FoglioLetto f = leggi_foglio(nome, parte_obbligatoria(zip.z, "xl/" + destinazioni.at(id)), stringhe, stili);
        f.nascosto = attributo(n, "state") == "hidden";
        letto.fogli.push_back(std::move(f));
    });

    std::vector<std::string> parti;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip.z, 0); ++i) parti.emplace_back(zip_get_name(zip.z, i, 0));
    // The order is that of text, not of numbers: chart1.xml, chart10.xml, chart2.xml. Charts and
    // anchors are listed in it.
    std::sort(parti.begin(), parti.end());
    for (const auto& nome : parti) {
        if (nome.rfind("xl/charts/chart", 0) == 0) {
            const Documento d = analizza(parte_obbligatoria(zip.z, nome), nome);
            GraficoLetto g;
            xmlNode* radice = xmlDocGetRootElement(d.get());
            visita(radice, "plotArea", [&](xmlNode* area) {
                // The first element other than layout gives the type, such as barChart; later ones
                // in a combined chart are ignored.
                for (xmlNode* c = area->children; c != nullptr; c = c->next)
                    if (c->type == XML_ELEMENT_NODE && g.tipo.empty() && !nome_e(c, "layout"))
                        g.tipo = reinterpret_cast<const char*>(c->name);
            });
            visita(radice, "t", [&](xmlNode* n) { g.testi.push_back(contenuto(n)); });
            // Only a literal name has v directly under tx; a name taken from a cell shows up among
            // the formulas instead.
            visita(radice, "tx", [&](xmlNode* n) {
                if (xmlNode* v = figlio(n, "v")) g.testi.push_back(contenuto(v));
            });
            visita(radice, "f", [&](xmlNode* n) { g.formule.push_back(contenuto(n)); });
            letto.grafici.push_back(std::move(g));
        } else if (nome.rfind("xl/drawings/drawing", 0) == 0) {
            const Documento d = analizza(parte_obbligatoria(zip.z, nome), nome);
            visita(xmlDocGetRootElement(d.get()), "from", [&](xmlNode* n) { letto.ancore.push_back(cella_di(n)); });
        }
    }
    return letto;
}

}  // namespace

// Null means the sheet has no element for that cell; otherwise the pointer leads into celle and
// lasts no longer than the sheet.
const CellaLetta* FoglioLetto::cella(const std::string& riferimento) const {
    const auto it = celle.find(riferimento);
    return it == celle.end() ? nullptr : &it->second;
}

// This runs after leggi_xlsx has returned, so the exception for a missing sheet reaches the
// calling test.
const FoglioLetto& XlsxLetto::foglio(const std::string& nome) const {
    for (const auto& f : fogli)
        if (f.nome == nome) return f;
    throw std::runtime_error("foglio mancante: " + nome);
}

XlsxLetto leggi_xlsx(const std::string& percorso) {
    try {
        return leggi(percorso);
    } catch (const std::exception& e) {
        // Marks the test failed without stopping it; the caller goes on with a result that has no
        // sheets.
        ADD_FAILURE() << e.what();
        return {};
    }
}

}  // namespace orvanta::test
