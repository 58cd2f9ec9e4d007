#include "app/comandi/sostituzioni_confermate.hpp"

#include <mutex>
#include <set>

namespace orvanta {
namespace {

// The bridge answers from more than one thread; the desktop from one.
std::mutex blocco;

std::set<std::string>& confermate() {
    static std::set<std::string> s;
    return s;
}

}  // namespace

void ricorda_sostituzione_confermata(const std::string& percorso) {
    std::lock_guard<std::mutex> g(blocco);
    confermate().insert(percorso);
}

bool consuma_sostituzione_confermata(const std::string& percorso) {
    std::lock_guard<std::mutex> g(blocco);
    return confermate().erase(percorso) > 0;
}

}  // namespace orvanta
