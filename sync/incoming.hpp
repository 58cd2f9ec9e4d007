#pragma once
// The packages a push places in the hub's incoming/ are named with the
// process that writes them, so that what a killed push left there is told
// from what a live one is still writing, and taken away.
#include <string>

namespace orvanta {

/// Beside `incoming/<uid>.json`, while the push lives: the file
/// `<uid>.proprietario` naming the process, written before the package and
/// removed by the push once its package has left incoming/.
class InvioInCorso {
public:
    /// `incoming` is the hub's incoming/ as reached (`nel_hub`).
    InvioInCorso(const std::string& incoming, const std::string& uid);
    InvioInCorso(const InvioInCorso&) = delete;
    InvioInCorso& operator=(const InvioInCorso&) = delete;
    ~InvioInCorso();

private:
    std::string percorso_;
    bool scritto_ = false;
};

/// Removes from the hub's incoming/ the package, its temporary file and its
/// owner's file for every push whose process ran on this machine and is
/// gone. A live push's files, another machine's and a package the hub
/// database has already taken (the next push moves it into applied/) stay.
/// Never fails: what cannot be looked at is left where it is.
void pulisci_incoming(const std::string& cartella);

}  // namespace orvanta
