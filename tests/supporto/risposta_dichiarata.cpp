/*
 * Walks a value and its declared shape side by side and gathers the differences as text, going on
 * after the first one. The check for an allowed null comes first, then a switch on the kind, which
 * calls back into itself for records, lists and unions. The path grows on the way down, and the
 * calls share one list of differences, except that a union tries each variant on a list of its
 * own.
 */
#include "tests/supporto/risposta_dichiarata.hpp"

#include <algorithm>
#include <set>

namespace orvanta::test {
namespace {

void confronta(const Json& v, const Forma& f, const std::string& dove, std::vector<std::string>& diff);

// The kind comes apart from the shape so that a list can check its elements as `f.elemento` while
// still reading `record`, `parole` or `varianti` from the same `f`. Elements do not pass through
// `confronta`, so a nullable list does not make its elements nullable.
void confronta_genere(const Json& v, Genere g, const Forma& f, const std::string& dove,
                      std::vector<std::string>& diff) {
    const auto atteso = [&](const char* cosa) { diff.push_back(dove + ": " + cosa + " expected, got " + v.dump()); };
    switch (g) {
        case Genere::Nulla:
            if (!v.is_null()) atteso("null");
            return;
        case Genere::Testo:
            if (!v.is_string()) atteso("a text");
            return;
        case Genere::Intero:
            if (!v.is_number_integer()) atteso("an integer");
            return;
        case Genere::Numero:
            if (!v.is_number()) atteso("a number");
            return;
        case Genere::Booleano:
            if (!v.is_boolean()) atteso("a boolean");
            return;
        case Genere::Parola:
            // The type is tested first because `get<std::string>()` throws on a value that is not
            // a text.
            if (!v.is_string() || std::find(f.parole->begin(), f.parole->end(), v.get<std::string>()) == f.parole->end())
                atteso("one of the declared words");
            return;
        case Genere::Record: {
            if (!v.is_object()) return atteso("a record");
            std::set<std::string> dichiarate;
            for (const auto& c : f.record->campi) {
                const std::string chiave(c.chiave);
                dichiarate.insert(chiave);
                if (v.contains(chiave)) {
                    confronta(v.at(chiave), c.forma, dove + "." + chiave, diff);
                } else {
                    diff.push_back(dove + "." + chiave + ": missing");
                }
            }
            // The reverse pass: the loop above finds declared keys that are absent, this one finds
            // present keys that were not declared.
            for (const auto& [chiave, _] : v.items())
                if (dichiarate.count(chiave) == 0) diff.push_back(dove + "." + chiave + ": not declared");
            return;
        }
        case Genere::Lista:
            if (!v.is_array()) return atteso("a list");
            for (std::size_t i = 0; i < v.size(); ++i)
                confronta_genere(v[i], f.elemento, f, dove + "[" + std::to_string(i) + "]", diff);
            return;
        case Genere::Mappa:
            // The keys and values inside a map are not compared.
            if (!v.is_object()) atteso("an object");
            return;
        case Genere::Unione: {
            // The variant that fits; with none, what the closest one lacks.
            std::vector<std::string> migliore;
            // On a tie the earlier variant stays: with 3, 1 and 1 differences the second one is
            // reported.
            for (const auto* r : *f.varianti) {
                std::vector<std::string> d;
                Forma variante = f;
                variante.record = r;
                confronta_genere(v, Genere::Record, variante, dove, d);
                if (d.empty()) return;
                if (migliore.empty() || d.size() < migliore.size()) migliore = d;
            }
            diff.insert(diff.end(), migliore.begin(), migliore.end());
            return;
        }
        case Genere::Libero: return;
    }
}

void confronta(const Json& v, const Forma& f, const std::string& dove, std::vector<std::string>& diff) {
    if (v.is_null() && f.nullabile) return;
    confronta_genere(v, f.genere, f, dove, diff);
}

}  // namespace

std::vector<std::string> difformita(const Json& valore, const Forma& forma) {
    std::vector<std::string> diff;
    confronta(valore, forma, "", diff);
    return diff;
}

}  // namespace orvanta::test
