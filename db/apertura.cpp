#include "db/apertura.hpp"

namespace orvanta {

std::unique_ptr<Connessione> apri_database(const std::string& percorso) {
    return std::make_unique<Connessione>(percorso);
}

}  // namespace orvanta
