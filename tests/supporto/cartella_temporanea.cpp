/*
 * Makes a uniquely named folder under the system's temporary directory, deletes it on destruction,
 * and reads whole files back.
 */
#include "tests/supporto/cartella_temporanea.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvanta::test {

CartellaTemporanea::CartellaTemporanea() {
    std::string modello = (std::filesystem::temp_directory_path() / "orvanta-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the path is stored only afterwards.
    if (::mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    radice_ = modello;
}

CartellaTemporanea::~CartellaTemporanea() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignorato;
    std::filesystem::remove_all(radice_, ignorato);
}

std::string leggi_tutto(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace orvanta::test
