// The tests' temporary folders, and those of the tools they start, go to
// the machine's shared memory when it has room there. Creating a project
// commits dozens of transactions, each waiting for the disk to flush it: on
// a disk most tests spent their time waiting rather than running, and on a
// busy machine several times longer than the work itself. What the tests
// check does not depend on where the files are; a TMPDIR chosen by whoever
// runs the tests is kept.
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace orvanta::test {
namespace {

constexpr const char* kMemoriaCondivisa = "/dev/shm";
// The largest tests write plans of ten thousand tasks, several at once.
constexpr uint64_t kSpazioMinimo = uint64_t{2} << 30;

bool memoria_con_spazio() {
    struct statvfs s {};
    if (::statvfs(kMemoriaCondivisa, &s) != 0) return false;
    if (::access(kMemoriaCondivisa, W_OK | X_OK) != 0) return false;
    return uint64_t{s.f_bavail} * s.f_frsize >= kSpazioMinimo;
}

[[maybe_unused]] const bool scelta = [] {
    if (std::getenv("TMPDIR") != nullptr || !memoria_con_spazio()) return false;
    return ::setenv("TMPDIR", kMemoriaCondivisa, 0) == 0;
}();

}  // namespace
}  // namespace orvanta::test
