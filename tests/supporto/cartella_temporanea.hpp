#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <string>

namespace orvanta::test {

class CartellaTemporanea {
public:
    CartellaTemporanea();
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

    /// The path of `nome` inside the folder.
    std::string percorso(const std::string& nome) const { return (radice_ / nome).string(); }
    const std::filesystem::path& radice() const { return radice_; }

private:
    std::filesystem::path radice_;
};

/// The whole content of a file.
std::string leggi_tutto(const std::string& percorso);

}  // namespace orvanta::test
