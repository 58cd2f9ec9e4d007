#pragma once
// `hub.lock`: the one mutual exclusion between workstations pushing to the
// same hub. A file created exclusively, naming the process that holds it;
// stale once it is older than two minutes by the clock of the file server
// that holds it, or at once when its owner ran on this machine and is gone.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace orvanta {

class LockHub {
public:
    /// Takes the lock of the hub at `cartella`, trying ten times 100 ms
    /// apart and breaking a stale lock. Ages are measured against the
    /// modification time of `riferimento`, a file this push has just
    /// written to the same share, so that the workstation's clock never
    /// meets the server's. Without `attendi`, a lock that is alive is not
    /// waited for: it is busy at once.
    LockHub(const std::string& cartella, const std::string& riferimento, bool attendi = true);
    LockHub(const LockHub&) = delete;
    LockHub& operator=(const LockHub&) = delete;
    /// Deletes the lock while it is still this push's own.
    ~LockHub();

    /// Renews the lock's age while it is this push's own.
    void rinnova() const;

private:
    bool proprio() const;
    std::string percorso_;
    dev_t dispositivo_ = 0;
    ino_t inode_ = 0;
};

}  // namespace orvanta
