#include "bench/supporto/picco_memoria.hpp"

#include <malloc.h>

#include <fstream>
#include <string>

namespace orvanta::bench {
namespace {

// A "Name:   123 kB" line of /proc/self/status, in kilobytes.
long voce_stato(const std::string& nome) {
    std::ifstream stato("/proc/self/status");
    std::string riga;
    while (std::getline(stato, riga))
        if (riga.rfind(nome + ":", 0) == 0) return std::stol(riga.substr(nome.size() + 1));
    return 0;
}

}  // namespace

void PiccoMemoria::azzera() {
    // Freed memory the allocator still holds goes back first: a step reusing
    // it would otherwise not show in the resident size at all.
    ::malloc_trim(0);
    // "5" resets the peak resident size to the present one.
    std::ofstream("/proc/self/clear_refs") << "5";
    base_kb_ = voce_stato("VmRSS");
}

double PiccoMemoria::mb() const { return static_cast<double>(voce_stato("VmHWM") - base_kb_) / 1024.0; }

}  // namespace orvanta::bench
