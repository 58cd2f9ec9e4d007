#include "db/import/codici_wbs.hpp"

#include <algorithm>
#include <unordered_set>

namespace orvanta {
namespace {

std::size_t segmenti(std::string_view codice) {
    return static_cast<std::size_t>(std::count(codice.begin(), codice.end(), '.')) + 1;
}

}  // namespace

bool confronta_codici_wbs(std::string_view a, std::string_view b) {
    const std::size_t sa = segmenti(a);
    const std::size_t sb = segmenti(b);
    if (sa != sb) return sa < sb;
    // string_view compares bytes as unsigned char, a proper prefix first.
    return a < b;
}

std::vector<std::string> codici_wbs_del_piano(const PianoImportato& piano) {
    std::unordered_set<std::string> visti;
    std::vector<std::string> codici;
    for (const auto& t : piano.task) {
        if (!t.wbs) continue;
        std::string parte;
        std::size_t inizio = 0;
        for (;;) {
            const std::size_t punto = t.wbs->find('.', inizio);
            const std::string_view segmento =
                std::string_view(*t.wbs).substr(inizio, punto == std::string::npos ? std::string::npos : punto - inizio);
            // Every segment but the first brings its dot, an empty first one
            // too: the last part is then the code itself, which its task's
            // node needs even when the code begins with a dot.
            if (inizio > 0) parte += '.';
            parte += segmento;
            if (visti.insert(parte).second) codici.push_back(parte);
            if (punto == std::string::npos) break;
            inizio = punto + 1;
        }
    }
    std::sort(codici.begin(), codici.end(),
              [](const std::string& a, const std::string& b) { return confronta_codici_wbs(a, b); });
    return codici;
}

std::string_view codice_padre(std::string_view codice) {
    const std::size_t punto = codice.rfind('.');
    return punto == std::string_view::npos ? std::string_view() : codice.substr(0, punto);
}

}  // namespace orvanta
