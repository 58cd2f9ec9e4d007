#include "app/comandi/corpo_json.hpp"

#include <string>
#include <unordered_set>
#include <vector>

#include "db/core/errore.hpp"
#include "db/core/testo.hpp"
#include "db/core/testo_utf8.hpp"

namespace orvanta {
namespace {

constexpr const char* kCorpo = "il corpo della chiamata";

struct TroppoAnnidato {};

struct ChiaveRipetuta {
    std::string chiave;
};

// The parser's text for a number overflow ends with the number in quotes.
std::string numero_citato(const std::string& messaggio) {
    const auto fine = messaggio.rfind('\'');
    const auto inizio = fine == std::string::npos ? fine : messaggio.rfind('\'', fine - 1);
    if (inizio == std::string::npos) return {};
    return messaggio.substr(inizio + 1, fine - inizio - 1);
}

}  // namespace

Json leggi_corpo(std::string_view testo) {
    if (const std::size_t valido = prefisso_utf8_valido(testo); valido < testo.size()) {
        throw ErroreComando(std::string(kCorpo) + " contiene testo non UTF-8 (byte " + std::to_string(valido + 1) +
                            ")");
    }
    // The depth given with each event counts the containers around it, so a
    // container opened at depth kAnnidamentoMassimo is one level too many.
    // A key given twice in one object would otherwise be read as its last
    // value, silently dropping the first.
    std::vector<std::unordered_set<std::string>> chiavi;
    const auto controlla = [&chiavi](int profondita, Json::parse_event_t evento, Json& letto) {
        const bool apre = evento == Json::parse_event_t::object_start || evento == Json::parse_event_t::array_start;
        if (apre && profondita >= kAnnidamentoMassimo) throw TroppoAnnidato{};
        if (evento == Json::parse_event_t::object_start) chiavi.emplace_back();
        if (evento == Json::parse_event_t::object_end) chiavi.pop_back();
        if (evento == Json::parse_event_t::key && !chiavi.back().insert(letto.get<std::string>()).second)
            throw ChiaveRipetuta{letto.get<std::string>()};
        return true;
    };
    try {
        return Json::parse(testo, controlla);
    } catch (const ChiaveRipetuta& c) {
        throw ErroreComando(std::string(kCorpo) + " ripete la chiave " + cita(c.chiave) + " nello stesso oggetto");
    } catch (const TroppoAnnidato&) {
        throw ErroreComando(std::string(kCorpo) + " supera i " + std::to_string(kAnnidamentoMassimo) +
                            " livelli di annidamento");
    } catch (const Json::parse_error& e) {
        throw ErroreComando(std::string(kCorpo) + " non è JSON valido (errore al byte " + std::to_string(e.byte) +
                            ")");
    } catch (const Json::out_of_range& e) {
        throw ErroreComando(std::string(kCorpo) + " contiene un numero fuori intervallo: " +
                            cita(numero_citato(e.what())));
    }
}

}  // namespace orvanta
