#include "db/core/testo_utf8.hpp"

#include <cstdint>

namespace orvanta {

bool utf8_valido(std::string_view testo) {
    const auto* p = reinterpret_cast<const unsigned char*>(testo.data());
    const auto* fine = p + testo.size();
    while (p < fine) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int seguiti;
        uint32_t punto;
        uint32_t minimo;
        if ((c & 0xE0) == 0xC0) {
            seguiti = 1, punto = c & 0x1F, minimo = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            seguiti = 2, punto = c & 0x0F, minimo = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            seguiti = 3, punto = c & 0x07, minimo = 0x10000;
        } else {
            return false;
        }
        if (fine - p <= seguiti) return false;
        for (int i = 1; i <= seguiti; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            punto = (punto << 6) | (p[i] & 0x3F);
        }
        if (punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF)) return false;
        p += seguiti + 1;
    }
    return true;
}

}  // namespace orvanta
