#pragma once
// The readers that open a path get the fuzz input through an anonymous file
// in memory: nothing is written to any disk and nothing is left behind.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/verifica.hpp"

namespace orvanta::fuzz {

class FileInMemoria {
public:
    explicit FileInMemoria(std::string_view dati) : fd_(memfd_create("fuzz", MFD_CLOEXEC)) {
        verifica(fd_ >= 0, "file in memoria creato");
        for (std::size_t scritti = 0; scritti < dati.size();) {
            const ssize_t n = write(fd_, dati.data() + scritti, dati.size() - scritti);
            verifica(n > 0, "file in memoria scritto");
            scritti += static_cast<std::size_t>(n);
        }
    }
    ~FileInMemoria() { close(fd_); }
    FileInMemoria(const FileInMemoria&) = delete;
    FileInMemoria& operator=(const FileInMemoria&) = delete;

    std::string percorso() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

}  // namespace orvanta::fuzz
