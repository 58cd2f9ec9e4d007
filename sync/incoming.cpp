#include "sync/incoming.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "db/core/connessione.hpp"
#include "db/core/errore.hpp"
#include "sync/cartella_hub.hpp"
#include "sync/hub.hpp"
#include "sync/proprietario.hpp"

namespace orvanta {
namespace {

constexpr std::string_view kEstensioneProprietario = ".proprietario";

// Whether the hub database has taken the package: asked of it only when a
// dead push's file is found. When it cannot be asked, the answer is yes,
// and the file stays.
class RegistroHub {
public:
    explicit RegistroHub(const std::string& cartella) : cartella_(cartella) {}
    bool ha_preso(const std::string& uid) {
        try {
            if (!conn_) conn_ = std::make_unique<Connessione>(percorso_hub(cartella_), Creazione::Vietata);
            return conn_->intero_opz("SELECT 1 FROM progress_package WHERE package_uid = ?1", uid).has_value();
        } catch (const ErroreComando&) {
            return true;
        }
    }

private:
    std::string cartella_;
    std::unique_ptr<Connessione> conn_;
};

}  // namespace

InvioInCorso::InvioInCorso(const std::string& incoming, const std::string& uid)
    : percorso_(incoming + "/" + uid + std::string(kEstensioneProprietario)) {
    // Without a name for this process, the files wait for their owner.
    const auto io = questo_processo();
    if (!io) return;
    const int fd = ::open(percorso_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return;
    const std::string testo = testo_proprietario(*io);
    scritto_ = ::write(fd, testo.data(), testo.size()) == static_cast<ssize_t>(testo.size());
    ::close(fd);
    if (!scritto_) ::unlink(percorso_.c_str());
}

InvioInCorso::~InvioInCorso() {
    if (scritto_) ::unlink(percorso_.c_str());
}

void pulisci_incoming(const std::string& cartella) {
    const auto io = questo_processo();
    if (!io) return;
    std::string incoming;
    try {
        incoming = nel_hub(cartella, "incoming");
    } catch (const ErroreComando&) {
        return;  // the push and the pull refuse such a folder themselves
    }
    std::vector<std::string> scomparsi;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(incoming, ec), fine; !ec && it != fine; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (!nome.ends_with(kEstensioneProprietario)) continue;
        const std::string uid = nome.substr(0, nome.size() - kEstensioneProprietario.size());
        if (identita_package_valida(uid) && proprietario_scomparso(incoming + "/" + nome, io)) scomparsi.push_back(uid);
    }
    RegistroHub hub(cartella);
    for (const std::string& uid : scomparsi) {
        const std::string base = incoming + "/" + uid;
        if (::access((base + ".json").c_str(), F_OK) == 0 && hub.ha_preso(uid)) continue;
        // The owner's file goes last: while it stays, what it names is still found.
        for (const char* estensione : {".json", ".tmp", ".proprietario"}) ::unlink((base + estensione).c_str());
    }
}

}  // namespace orvanta
