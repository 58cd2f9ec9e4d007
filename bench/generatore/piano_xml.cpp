/*
 * Turns the plan that leggi_piano_esportato reads from a project file into one MS Project XML
 * document. Scrittore wraps the libxml2 text writer over a memory buffer and turns its error codes
 * into exceptions. scrivi_piano_xml drives it in document order: header, tasks, resources, then
 * assignments, which point back to the first two by UID. Elements nest by call order, so a missing
 * chiudi would put whatever follows inside the wrong parent. The text reaches crea_file once the
 * document is complete, so an XML error is thrown before that call.
 */
#include "bench/generatore/piano_xml.hpp"

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/generatore/piano_esportato.hpp"
#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"

namespace orvanta::bench {
namespace {

// Must agree with the MinutesPerDay written in the header: 8 hours are 480 minutes.
constexpr double kOreGiornoXml = 8;

std::string numero(double v) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%.10g", v);
    return testo;
}

// Hours as an ISO 8601 time duration, the way the format writes them.
std::string durata_iso(double ore) {
    // Rounds to whole minutes before splitting, so the minute part cannot reach 60: 1.999 hours
    // become 120 minutes and "PT2H0M0S", and 7.5 hours give "PT7H30M0S".
    const auto minuti = static_cast<int64_t>(std::llround(ore * 60));
    return "PT" + std::to_string(minuti / 60) + "H" + std::to_string(minuti % 60) + "M0S";
}

// Link type codes of the format.
const char* codice_tipo(const std::string& tipo) {
    if (tipo == "FF") return "0";
    if (tipo == "SF") return "2";
    if (tipo == "SS") return "3";
    // Finish-to-start, which is also the fallback for a type not matched above.
    return "1";
}

// Material is 0 and cost is 2; any other type, known or not, is written as a work resource, 1.
const char* codice_risorsa(const std::string& tipo) {
    if (tipo == "materiale") return "0";
    if (tipo == "costo") return "2";
    return "1";
}

// Owns both libxml2 handles and frees them in its destructor, which is why copying is deleted: two
// copies would free the same pointers.
class Scrittore {
public:
    Scrittore() : buffer_(xmlBufferCreate()), w_(xmlNewTextWriterMemory(buffer_, 0)) {
        if (!w_) throw ErroreComando("scrittore XML non disponibile");
        controlla(xmlTextWriterSetIndent(w_, 1));
        controlla(xmlTextWriterSetIndentString(w_, reinterpret_cast<const xmlChar*>("\t")));
        controlla(xmlTextWriterStartDocument(w_, "1.0", "UTF-8", "yes"));
    }
    ~Scrittore() {
        // Null once testo() has run, so the writer is not freed twice.
        if (w_) xmlFreeTextWriter(w_);
        xmlBufferFree(buffer_);
    }
    Scrittore(const Scrittore&) = delete;
    Scrittore& operator=(const Scrittore&) = delete;

    void apri(const char* nome) { controlla(xmlTextWriterStartElement(w_, x(nome))); }
    // Has to follow apri directly: once the element has content the writer refuses attributes, and
    // that surfaces as an exception.
    void attributo(const char* nome, const std::string& valore) {
        controlla(xmlTextWriterWriteAttribute(w_, x(nome), x(valore.c_str())));
    }
    void chiudi() { controlla(xmlTextWriterEndElement(w_)); }
    // The library escapes the value, so names holding & or < need no preparation by the caller.
    void campo(const char* nome, const std::string& valore) {
        controlla(xmlTextWriterWriteElement(w_, x(nome), x(valore.c_str())));
    }
    // CDATA content is written unescaped, so the value must not contain the sequence "]]>".
    void cdata(const char* nome, const std::string& valore) {
        apri(nome);
        controlla(xmlTextWriterWriteCDATA(w_, x(valore.c_str())));
        chiudi();
    }

    // Closes the document and frees the writer, which flushes pending output, before the buffer is
    // read. The writer is gone afterwards, so this is the last call on the object.
    std::string testo() {
        controlla(xmlTextWriterEndDocument(w_));
        xmlFreeTextWriter(w_);
        w_ = nullptr;
        return {reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                static_cast<std::size_t>(xmlBufferLength(buffer_))};
    }

private:
    static const xmlChar* x(const char* testo) { return reinterpret_cast<const xmlChar*>(testo); }
    // The writer functions return a byte count or -1, so zero is a success and just negative
    // results throw.
    static void controlla(int esito) {
        if (esito < 0) throw ErroreComando("scrittura XML non riuscita");
    }

    // Declared before w_ because members are initialised in declaration order and the writer is
    // created over this buffer.
    xmlBufferPtr buffer_;
    xmlTextWriterPtr w_;
};

}  // namespace

void scrivi_piano_xml(const std::string& progetto, const std::string& xml) {
    const PianoEsportato piano = leggi_piano_esportato(progetto);
    const auto& nome = piano.nome;
    const auto& task = piano.task;
    const auto& risorse = piano.risorse;
    const auto& primo = piano.primo;
    const auto& ultimo = piano.ultimo;

    // Costs go out in whole hundredths, so 1250.5 becomes "125050"; resource rates go through
    // numero unscaled.
    const auto centesimi = [](double importo) { return std::to_string(std::llround(importo * 100)); };
    const auto alle = [](const std::optional<std::string>& data, const char* ora) {
        return data ? *data + "T" + ora : std::string();
    };

    Scrittore w;
    w.apri("Project");
    w.attributo("xmlns", "http://schemas.microsoft.com/project");
    w.campo("SaveVersion", "14");
    w.campo("Name", nome + ".xml");
    w.campo("Title", nome);
    w.campo("ScheduleFromStart", "1");
    if (primo) w.campo("StartDate", converti_giorno_in_data(*primo) + "T08:00:00");
    if (ultimo) w.campo("FinishDate", converti_giorno_in_data(*ultimo) + "T17:00:00");
    w.campo("CurrencySymbol", "€");
    w.campo("CurrencyCode", "EUR");
    w.campo("MinutesPerDay", "480");
    w.campo("MinutesPerWeek", "2400");
    w.campo("DaysPerMonth", "20");
    if (primo) w.campo("StatusDate", converti_giorno_in_data(piano.stato) + "T17:00:00");
    w.apri("ExtendedAttributes");
    w.apri("ExtendedAttribute");
    // The same FieldID is repeated on the leaves below, which ties their values to this
    // definition.
    w.campo("FieldID", "188743731");
    w.campo("FieldName", "Text1");
    w.campo("Alias", "Disciplina");
    w.chiudi();
    w.chiudi();

    w.apri("Tasks");
    w.apri("Task");
    // Takes UID, ID and level 0, so the plan's own tasks count from ID 1 and level 1.
    w.campo("UID", "0");
    w.campo("ID", "0");
    w.campo("Name", nome);
    w.campo("OutlineLevel", "0");
    w.campo("Summary", "1");
    w.campo("Work", durata_iso(piano.lavoro_totale));
    w.campo("Cost", centesimi(piano.costo_totale));
    w.chiudi();
    constexpr const char* kDiscipline[] = {"Civile", "Meccanica", "Elettrica", "Strumentale"};
    for (std::size_t i = 0; i < task.size(); ++i) {
        const auto& t = task[i];
        w.apri("Task");
        w.campo("UID", t.uid);
        w.campo("ID", std::to_string(i + 1));
        w.campo("Name", t.nome);
        w.campo("WBS", t.wbs);
        w.campo("OutlineNumber", t.wbs);
        // The level follows from the dots in the WBS code: "1.2.3" has two and sits at level 3.
        w.campo("OutlineLevel", std::to_string(1 + std::count(t.wbs.begin(), t.wbs.end(), '.')));
        if (t.inizio) w.campo("Start", alle(t.inizio, "08:00:00"));
        if (t.fine) w.campo("Finish", alle(t.fine, "17:00:00"));
        w.campo("Duration", durata_iso(t.durata * kOreGiornoXml));
        w.campo("DurationFormat", "7");
        w.campo("Work", durata_iso(t.lavoro));
        w.campo("Summary", t.riepilogo ? "1" : "0");
        w.campo("Milestone", t.milestone ? "1" : "0");
        w.campo("Critical", t.critico ? "1" : "0");
        w.campo("PercentComplete", numero(t.pct));
        w.campo("Cost", centesimi(t.costo));
        // Slack is in tenths of a minute: one day is 8 * 600 = 4800, so 2.5 days give 12000.
        if (t.margine) w.campo("TotalSlack", std::to_string(std::llround(*t.margine * kOreGiornoXml * 600)));
        if (t.pct > 0) w.campo("ActualStart", alle(t.inizio, "08:00:00"));
        if (t.pct >= 100) w.campo("ActualFinish", alle(t.fine, "17:00:00"));
        if (!t.riepilogo && i % 7 == 0) w.cdata("Notes", "Verificare con la disciplina <" + t.wbs + "> & il cliente");
        for (const auto& l : t.predecessori) {
            w.apri("PredecessorLink");
            w.campo("PredecessorUID", l.pred);
            w.campo("Type", codice_tipo(l.tipo));
            w.campo("CrossProject", "0");
            // The format counts lag in tenths of a minute, hence the factor ten: 480 becomes 4800.
            w.campo("LinkLag", std::to_string(l.ritardo * 10));
            w.campo("LagFormat", "7");
            w.chiudi();
        }
        if (!t.riepilogo) {
            w.apri("ExtendedAttribute");
            w.campo("FieldID", "188743731");
            // The index also counts summaries, so a leaf at i = 5 gets entry 5 % 4 = 1,
            // "Meccanica".
            w.campo("Value", kDiscipline[i % std::size(kDiscipline)]);
            w.chiudi();
        }
        w.apri("Baseline");
        w.campo("Number", "0");
        if (t.inizio) w.campo("Start", alle(t.inizio, "08:00:00"));
        if (t.fine) w.campo("Finish", alle(t.fine, "17:00:00"));
        w.campo("Duration", durata_iso(t.durata * kOreGiornoXml));
        w.campo("Work", durata_iso(t.lavoro));
        w.campo("Cost", centesimi(t.costo));
        w.chiudi();
        w.chiudi();
    }
    w.chiudi();

    w.apri("Resources");
    w.apri("Resource");
    w.campo("UID", "0");
    w.campo("ID", "0");
    w.campo("Type", "1");
    w.chiudi();
    for (std::size_t i = 0; i < risorse.size(); ++i) {
        const auto& r = risorse[i];
        w.apri("Resource");
        w.campo("UID", std::to_string(r.id));
        w.campo("ID", std::to_string(i + 1));
        w.campo("Name", r.nome);
        w.campo("Type", codice_risorsa(r.tipo));
        if (r.tipo == "materiale") w.campo("MaterialLabel", "t");
        w.campo("StandardRate", numero(r.tariffa));
        w.campo("StandardRateFormat", "2");
        w.campo("OvertimeRate", numero(r.straordinario));
        w.campo("CostPerUse", centesimi(r.per_uso));
        w.chiudi();
    }
    w.chiudi();

    // Every assignment, then the placeholder assignment the format gives
    // each summary task, which has no resource.
    w.apri("Assignments");
    // Shared by both loops below so that UIDs stay unique: after three real assignments the first
    // placeholder gets 4.
    int64_t uid_assegnazione = 0;
    for (const auto& a : piano.assegnazioni) {
        w.apri("Assignment");
        w.campo("UID", std::to_string(++uid_assegnazione));
        // a.task and a.risorsa are positions in the two vectors, not ids, and must be within
        // range.
        w.campo("TaskUID", task[a.task].uid);
        w.campo("ResourceUID", std::to_string(risorse[a.risorsa].id));
        w.campo("Units", numero(a.unita));
        w.campo("Work", durata_iso(a.lavoro));
        w.campo("Cost", centesimi(a.costo));
        w.chiudi();
    }
    for (const auto& t : task) {
        if (!t.riepilogo) continue;
        w.apri("Assignment");
        w.campo("UID", std::to_string(++uid_assegnazione));
        w.campo("TaskUID", t.uid);
        w.campo("ResourceUID", "-65535");
        w.campo("Units", "1");
        w.chiudi();
    }
    w.chiudi();
    w.chiudi();
    crea_file(xml, w.testo());
}

}  // namespace orvanta::bench
