#include "tests/supporto/sync_prova.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "db/core/apertura.hpp"
#include "db/core/file_sistema.hpp"
#include "db/core/giornale.hpp"
#include "db/core/identita.hpp"
#include "db/sync/commit_log.hpp"
#include "db/sync/impostazioni.hpp"
#include "sync/orchestrazione.hpp"
#include "tests/supporto/piano_sql.hpp"

namespace orvanta::test {

namespace fs = std::filesystem;

std::string salva_wbs(const std::string& percorso, const std::string& codice) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    const int64_t id = aggiungi_wbs(*conn, codice);
    const std::string uid = nuovo_global_uid();
    conn->modifica("UPDATE wbs SET global_uid = ?1 WHERE id = ?2", uid, id);
    segna_modifica(*conn, "wbs", id);
    crea_versione(*conn);
    return uid;
}

std::vector<std::string> nomi_in(const std::string& cartella) {
    std::vector<std::string> nomi;
    if (!fs::exists(cartella)) return nomi;
    for (const auto& voce : fs::directory_iterator(cartella)) nomi.push_back(voce.path().filename().string());
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

void invecchia(const std::string& percorso, int secondi) {
    struct timespec tempi[2];
    ::clock_gettime(CLOCK_REALTIME, &tempi[0]);
    tempi[0].tv_sec -= secondi;
    tempi[1] = tempi[0];
    ::utimensat(AT_FDCWD, percorso.c_str(), tempi, 0);
}

std::vector<int> in_processi_figli(const std::vector<std::function<int()>>& corpi) {
    std::vector<pid_t> figli;
    for (const auto& corpo : corpi) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            int codice = 99;
            try {
                codice = corpo();
            } catch (...) {
            }
            ::_exit(codice);
        }
        figli.push_back(figlio);
    }
    std::vector<int> codici;
    for (pid_t figlio : figli) {
        int stato = 0;
        ::waitpid(figlio, &stato, 0);
        codici.push_back(WIFEXITED(stato) ? WEXITSTATUS(stato) : -1);
    }
    return codici;
}

PackageFirmato package_di(const std::string& percorso, std::optional<int64_t> base) {
    auto conn = apri_database(percorso, Creazione::Vietata);
    return firma_package(prepara_package(*conn, base, std::nullopt), leggi_sync_secret(*conn));
}

std::string deposita(const std::string& cartella, const std::string& uid, const std::string& testo) {
    fs::create_directories(cartella + "/incoming");
    crea_file(cartella + "/incoming/" + uid + ".json", testo);
    return uid;
}

std::string colonna(Connessione& conn, const std::string& sql) {
    auto st = conn.prepara(sql);
    std::string testo;
    while (st.passo()) testo += (testo.empty() ? "" : ",") + st.testo_opz(0).value_or("NULL");
    return testo;
}

}  // namespace orvanta::test
