#include "app/comandi/memoria_processo.hpp"

#include <malloc.h>

namespace orvanta {

void restituisci_blocchi_grandi() {
    constexpr int kBloccoGrande = 128 * 1024;  // glibc's own starting threshold
    mallopt(M_MMAP_THRESHOLD, kBloccoGrande);
}

}  // namespace orvanta
