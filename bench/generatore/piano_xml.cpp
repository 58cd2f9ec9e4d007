#include "bench/generatore/piano_xml.hpp"

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "db/core/apertura.hpp"
#include "db/core/date.hpp"
#include "db/core/errore.hpp"
#include "db/core/file_sistema.hpp"

namespace orvanta::bench {
namespace {

constexpr double kOreGiorno = 8;
constexpr int kSpazioStato = 3;  // tasks finished before a third of the span are done

struct Task {
    int64_t id = 0;
    std::string uid;
    std::string nome;
    std::string wbs;
    bool riepilogo = false;
    bool milestone = false;
    std::optional<std::string> inizio;
    std::optional<std::string> fine;
    double durata = 0;
    std::optional<double> margine;
    bool critico = false;
    std::optional<int64_t> padre;
    double lavoro = 0;  // hours
    double costo = 0;
    double pct = 0;
};

struct Collegamento {
    std::string pred;
    std::string tipo;
    int64_t ritardo;
};

struct Risorsa {
    int64_t id;
    std::string nome;
    std::string tipo;
    double tariffa;
    double straordinario;
    double per_uso;
};

struct Assegnazione {
    int64_t task;
    int64_t risorsa;
    double unita;
};

std::string numero(double v) {
    char testo[32];
    std::snprintf(testo, sizeof testo, "%.10g", v);
    return testo;
}

// Hours as an ISO 8601 time duration, the way the format writes them.
std::string durata_iso(double ore) {
    const auto minuti = static_cast<int64_t>(std::llround(ore * 60));
    return "PT" + std::to_string(minuti / 60) + "H" + std::to_string(minuti % 60) + "M0S";
}

// Link type codes of the format.
const char* codice_tipo(const std::string& tipo) {
    if (tipo == "FF") return "0";
    if (tipo == "SF") return "2";
    if (tipo == "SS") return "3";
    return "1";
}

const char* codice_risorsa(const std::string& tipo) {
    if (tipo == "materiale") return "0";
    if (tipo == "costo") return "2";
    return "1";
}

class Scrittore {
public:
    Scrittore() : buffer_(xmlBufferCreate()), w_(xmlNewTextWriterMemory(buffer_, 0)) {
        if (!w_) throw ErroreComando("scrittore XML non disponibile");
        controlla(xmlTextWriterSetIndent(w_, 1));
        controlla(xmlTextWriterSetIndentString(w_, reinterpret_cast<const xmlChar*>("\t")));
        controlla(xmlTextWriterStartDocument(w_, "1.0", "UTF-8", "yes"));
    }
    ~Scrittore() {
        if (w_) xmlFreeTextWriter(w_);
        xmlBufferFree(buffer_);
    }
    Scrittore(const Scrittore&) = delete;
    Scrittore& operator=(const Scrittore&) = delete;

    void apri(const char* nome) { controlla(xmlTextWriterStartElement(w_, x(nome))); }
    void attributo(const char* nome, const std::string& valore) {
        controlla(xmlTextWriterWriteAttribute(w_, x(nome), x(valore.c_str())));
    }
    void chiudi() { controlla(xmlTextWriterEndElement(w_)); }
    void campo(const char* nome, const std::string& valore) {
        controlla(xmlTextWriterWriteElement(w_, x(nome), x(valore.c_str())));
    }
    void cdata(const char* nome, const std::string& valore) {
        apri(nome);
        controlla(xmlTextWriterWriteCDATA(w_, x(valore.c_str())));
        chiudi();
    }

    std::string testo() {
        controlla(xmlTextWriterEndDocument(w_));
        xmlFreeTextWriter(w_);
        w_ = nullptr;
        return {reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                static_cast<std::size_t>(xmlBufferLength(buffer_))};
    }

private:
    static const xmlChar* x(const char* testo) { return reinterpret_cast<const xmlChar*>(testo); }
    static void controlla(int esito) {
        if (esito < 0) throw ErroreComando("scrittura XML non riuscita");
    }

    xmlBufferPtr buffer_;
    xmlTextWriterPtr w_;
};

std::vector<Task> leggi_task(Connessione& conn, int64_t progetto) {
    std::vector<Task> task;
    auto st = conn.prepara(
        "SELECT t.id, t.uid_source, t.name, w.code, t.is_summary, t.is_milestone, t.start_planned, "
        "t.finish_planned, t.duration_planned_days, t.float_days, t.is_critical, t.parent_task_id "
        "FROM task t LEFT JOIN wbs w ON w.id = t.wbs_id WHERE t.project_id = ?1 ORDER BY t.id");
    st.lega(1, progetto);
    while (st.passo()) {
        Task t;
        t.id = st.intero(0);
        t.uid = st.testo(1);
        t.nome = st.testo(2);
        t.wbs = st.testo_opz(3).value_or("");
        t.riepilogo = st.intero(4) != 0;
        t.milestone = st.intero(5) != 0;
        t.inizio = st.testo_opz(6);
        t.fine = st.testo_opz(7);
        t.durata = st.reale_opz(8).value_or(0);
        t.margine = st.reale_opz(9);
        t.critico = st.intero(10) != 0;
        t.padre = st.intero_opz(11);
        task.push_back(std::move(t));
    }
    return task;
}

// Done by the status date when finished before it, in proportion when under way.
double percentuale_svolta(NumeroGiorno inizio, NumeroGiorno fine, NumeroGiorno stato) {
    if (fine < stato) return 100;
    if (inizio > stato) return 0;
    return std::floor(100.0 * static_cast<double>(stato - inizio + 1) / static_cast<double>(fine - inizio + 2));
}

}  // namespace

void scrivi_piano_xml(const std::string& progetto, const std::string& xml) {
    auto conn = apri_database(progetto, Creazione::Vietata);
    const int64_t progetto_id = conn->intero("SELECT id FROM project ORDER BY id LIMIT 1");
    const std::string nome = *conn->testo_opz("SELECT name FROM project WHERE id = ?1", progetto_id);

    std::vector<Task> task = leggi_task(*conn, progetto_id);
    std::unordered_map<int64_t, std::size_t> indice;
    for (std::size_t i = 0; i < task.size(); ++i) indice[task[i].id] = i;

    std::unordered_map<int64_t, std::vector<Collegamento>> collegamenti;
    {
        auto st = conn->prepara(
            "SELECT d.succ_id, p.uid_source, d.type, d.lag_minutes FROM dependency d JOIN task p ON p.id = d.pred_id "
            "WHERE p.project_id = ?1 ORDER BY d.succ_id, p.id");
        st.lega(1, progetto_id);
        while (st.passo()) collegamenti[st.intero(0)].push_back({st.testo(1), st.testo(2), st.intero(3)});
    }
    std::vector<Risorsa> risorse;
    std::unordered_map<int64_t, std::size_t> indice_risorsa;
    {
        auto st = conn->prepara(
            "SELECT id, name, type, std_rate, overtime_rate, cost_per_use FROM resource WHERE project_id = ?1 "
            "ORDER BY id");
        st.lega(1, progetto_id);
        while (st.passo()) {
            indice_risorsa[st.intero(0)] = risorse.size();
            risorse.push_back({st.intero(0), st.testo(1), st.testo(2), st.reale_opz(3).value_or(0),
                               st.reale_opz(4).value_or(0), st.reale_opz(5).value_or(0)});
        }
    }
    std::vector<Assegnazione> assegnazioni;
    {
        auto st = conn->prepara(
            "SELECT a.task_id, a.resource_id, a.units FROM assignment a JOIN task t ON t.id = a.task_id "
            "WHERE t.project_id = ?1 ORDER BY a.id");
        st.lega(1, progetto_id);
        while (st.passo()) assegnazioni.push_back({st.intero(0), st.intero(1), st.reale(2)});
    }

    // Work and cost of the leaves from their assignments: work resources by
    // the hour plus their cost per use, material by the day, cost resources
    // as a fixed amount.
    std::vector<double> lavoro_assegnazione, costo_assegnazione;
    for (const auto& a : assegnazioni) {
        auto& t = task[indice.at(a.task)];
        const auto& r = risorse[indice_risorsa.at(a.risorsa)];
        double ore = 0, costo = 0;
        if (r.tipo == "lavoro") {
            ore = t.durata * kOreGiorno * a.unita;
            costo = ore * r.tariffa + r.per_uso;
        } else if (r.tipo == "materiale") {
            costo = t.durata * a.unita * r.tariffa;
        } else {
            costo = 1000 * a.unita;
        }
        t.lavoro += ore;
        t.costo += costo;
        lavoro_assegnazione.push_back(ore);
        costo_assegnazione.push_back(costo);
    }

    // Progress up to a status date a third into the plan's span; the
    // summaries roll up work, cost and work-weighted progress.
    std::optional<NumeroGiorno> primo, ultimo;
    for (const auto& t : task) {
        if (const auto g = t.inizio ? converti_data_in_giorno(*t.inizio) : std::nullopt) primo = std::min(primo.value_or(*g), *g);
        if (const auto g = t.fine ? converti_data_in_giorno(*t.fine) : std::nullopt) ultimo = std::max(ultimo.value_or(*g), *g);
    }
    const NumeroGiorno stato = primo && ultimo ? *primo + (*ultimo - *primo) / kSpazioStato : 0;
    std::vector<double> svolto(task.size(), 0);
    for (std::size_t i = task.size(); i-- > 0;) {
        auto& t = task[i];
        if (!t.riepilogo) {
            const auto inizio = t.inizio ? converti_data_in_giorno(*t.inizio) : std::nullopt;
            const auto fine = t.fine ? converti_data_in_giorno(*t.fine) : std::nullopt;
            if (inizio && fine) t.pct = percentuale_svolta(*inizio, *fine, stato);
            svolto[i] = t.lavoro * t.pct / 100;
        } else if (t.lavoro > 0) {
            t.pct = std::floor(100 * svolto[i] / t.lavoro);
        }
        if (t.padre) {
            const auto p = indice.at(*t.padre);
            task[p].lavoro += t.lavoro;
            task[p].costo += t.costo;
            svolto[p] += svolto[i];
        }
    }
    double lavoro_totale = 0, costo_totale = 0;
    for (const auto& t : task)
        if (!t.padre) lavoro_totale += t.lavoro, costo_totale += t.costo;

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
    if (primo) w.campo("StatusDate", converti_giorno_in_data(stato) + "T17:00:00");
    w.apri("ExtendedAttributes");
    w.apri("ExtendedAttribute");
    w.campo("FieldID", "188743731");
    w.campo("FieldName", "Text1");
    w.campo("Alias", "Disciplina");
    w.chiudi();
    w.chiudi();

    w.apri("Tasks");
    w.apri("Task");
    w.campo("UID", "0");
    w.campo("ID", "0");
    w.campo("Name", nome);
    w.campo("OutlineLevel", "0");
    w.campo("Summary", "1");
    w.campo("Work", durata_iso(lavoro_totale));
    w.campo("Cost", centesimi(costo_totale));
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
        w.campo("OutlineLevel", std::to_string(1 + std::count(t.wbs.begin(), t.wbs.end(), '.')));
        if (t.inizio) w.campo("Start", alle(t.inizio, "08:00:00"));
        if (t.fine) w.campo("Finish", alle(t.fine, "17:00:00"));
        w.campo("Duration", durata_iso(t.durata * kOreGiorno));
        w.campo("DurationFormat", "7");
        w.campo("Work", durata_iso(t.lavoro));
        w.campo("Summary", t.riepilogo ? "1" : "0");
        w.campo("Milestone", t.milestone ? "1" : "0");
        w.campo("Critical", t.critico ? "1" : "0");
        w.campo("PercentComplete", numero(t.pct));
        w.campo("Cost", centesimi(t.costo));
        if (t.margine) w.campo("TotalSlack", std::to_string(std::llround(*t.margine * kOreGiorno * 600)));
        if (t.pct > 0) w.campo("ActualStart", alle(t.inizio, "08:00:00"));
        if (t.pct >= 100) w.campo("ActualFinish", alle(t.fine, "17:00:00"));
        if (!t.riepilogo && i % 7 == 0) w.cdata("Notes", "Verificare con la disciplina <" + t.wbs + "> & il cliente");
        if (const auto c = collegamenti.find(t.id); c != collegamenti.end()) {
            for (const auto& l : c->second) {
                w.apri("PredecessorLink");
                w.campo("PredecessorUID", l.pred);
                w.campo("Type", codice_tipo(l.tipo));
                w.campo("CrossProject", "0");
                w.campo("LinkLag", std::to_string(l.ritardo * 10));
                w.campo("LagFormat", "7");
                w.chiudi();
            }
        }
        if (!t.riepilogo) {
            w.apri("ExtendedAttribute");
            w.campo("FieldID", "188743731");
            w.campo("Value", kDiscipline[i % std::size(kDiscipline)]);
            w.chiudi();
        }
        w.apri("Baseline");
        w.campo("Number", "0");
        if (t.inizio) w.campo("Start", alle(t.inizio, "08:00:00"));
        if (t.fine) w.campo("Finish", alle(t.fine, "17:00:00"));
        w.campo("Duration", durata_iso(t.durata * kOreGiorno));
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
    int64_t uid_assegnazione = 0;
    for (std::size_t k = 0; k < assegnazioni.size(); ++k) {
        const auto& a = assegnazioni[k];
        const auto& t = task[indice.at(a.task)];
        w.apri("Assignment");
        w.campo("UID", std::to_string(++uid_assegnazione));
        w.campo("TaskUID", t.uid);
        w.campo("ResourceUID", std::to_string(a.risorsa));
        w.campo("Units", numero(a.unita));
        w.campo("Work", durata_iso(lavoro_assegnazione[k]));
        w.campo("Cost", centesimi(costo_assegnazione[k]));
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
