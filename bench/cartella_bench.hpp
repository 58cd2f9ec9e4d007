#pragma once
// A fresh folder under the system's temporary directory for one benchmark,
// removed with its content afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvanta::bench {

class CartellaBench {
public:
    CartellaBench() {
        std::string modello = (std::filesystem::temp_directory_path() / "orvanta-bench-XXXXXX").string();
        if (::mkdtemp(modello.data()) == nullptr) std::abort();
        radice_ = modello;
    }
    ~CartellaBench() {
        std::error_code ignorato;
        std::filesystem::remove_all(radice_, ignorato);
    }
    CartellaBench(const CartellaBench&) = delete;
    CartellaBench& operator=(const CartellaBench&) = delete;

    std::string file(const std::string& nome) const { return (radice_ / nome).string(); }

private:
    std::filesystem::path radice_;
};

}  // namespace orvanta::bench
