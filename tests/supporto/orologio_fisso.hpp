#pragma once
// A fixed "now" for the date helpers while a test runs: the day that names
// a manual snapshot and the moment a proposal is recorded.
#include <string>

namespace orvanta::test {

class OrologioFisso {
public:
    /// `istante` is a UTC timestamp, YYYY-MM-DDTHH:MM:SSZ.
    explicit OrologioFisso(const std::string& istante) { imposta(istante); }
    ~OrologioFisso();
    OrologioFisso(const OrologioFisso&) = delete;
    OrologioFisso& operator=(const OrologioFisso&) = delete;

    void imposta(const std::string& istante);
};

}  // namespace orvanta::test
