#pragma once
// The project's own programs run as a user runs them: orvanta-cmd once per
// call, orvanta-bridge as a server that tests talk to over loopback.
#include <sys/types.h>

#include <string>
#include <vector>

namespace orvanta::test {

struct Uscita {
    int codice = -1;  // the exit status
    std::string standard;
    std::string errori;
};

/// Runs the program `nome` of the build's bin folder with `argomenti` and
/// waits for it to end.
Uscita esegui_programma(const std::string& nome, const std::vector<std::string>& argomenti);

struct RispostaHttp {
    int stato = 0;  // 0: the connection closed without an answer
    std::string corpo;
};

/// An orvanta-bridge on a free port, ended when the object goes.
class PonteProva {
public:
    explicit PonteProva(const std::vector<std::string>& opzioni = {});
    ~PonteProva();
    PonteProva(const PonteProva&) = delete;
    PonteProva& operator=(const PonteProva&) = delete;

    int porta() const { return porta_; }
    /// Sends `richiesta` as it stands (request line, headers, body) and
    /// reads the answer until the bridge closes the connection.
    RispostaHttp invia(const std::string& richiesta) const;
    /// A well-formed POST from the bridge's own page.
    RispostaHttp posta(const std::string& percorso, const std::string& corpo) const;

private:
    pid_t pid_ = -1;
    int porta_ = 0;
};

}  // namespace orvanta::test
