#pragma once
// Who holds a file of the hub folder that stands for a push in progress
// (the lock, a package waiting in incoming/): the process that wrote it,
// named so that another process can tell, on the same machine, whether the
// push is still alive.
#include <optional>
#include <string>

namespace orvanta {

/// The boot of the kernel and the process namespace the owner runs in, so
/// that a process id is only ever compared on the machine, and among the
/// processes, where it means something; and the process with the time it
/// started, so that a reused id is not taken for the owner.
struct Proprietario {
    std::string avvio;
    std::string spazio;
    long pid = 0;
    std::string partenza;
    bool operator==(const Proprietario&) const = default;
};

/// This process, or none where the system does not tell enough of it.
std::optional<Proprietario> questo_processo();

/// The text a file names its owner with: four lines.
std::string testo_proprietario(const Proprietario& p);

/// The owner the file at `percorso` names in full (never through a link);
/// none when it names none or cannot be read.
std::optional<Proprietario> proprietario_di(const std::string& percorso);

/// True when the file's owner ran on this very machine, among the same
/// processes as `io`, and is gone: no push holds the file any more.
bool proprietario_scomparso(const std::string& percorso, const std::optional<Proprietario>& io);

}  // namespace orvanta
