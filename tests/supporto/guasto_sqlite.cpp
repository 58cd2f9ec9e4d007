/*
 * Makes SQLite refuse, or kill the process at, one kind of write to one table. The constructor
 * records the target in a global and registers an automatic extension; SQLite runs that on each
 * new connection, where it installs an authorizer that compares statements with the target as they
 * are prepared.
 */
#include "tests/supporto/guasto_sqlite.hpp"

#include <sqlite3.h>

#include <csignal>
#include <stdexcept>

namespace orvanta::test {
namespace {

struct Bersaglio {
    int azione = 0;
    std::string tabella;
    Guasto guasto = Guasto::Rifiuto;
};
// One target for the whole process: a later GuastoSqlite replaces it.
Bersaglio bersaglio;

int autorizza(void*, int azione, const char* tabella, const char*, const char*, const char*) {
    // SQLite passes a null table name for some actions.
    if (azione != bersaglio.azione || tabella == nullptr || bersaglio.tabella != tabella) return SQLITE_OK;
    if (bersaglio.guasto == Guasto::Morte) ::raise(SIGKILL);
    return SQLITE_DENY;
}

int aggancia(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_set_authorizer(db, autorizza, nullptr);
    return SQLITE_OK;
}

using PuntoDiIngresso = void (*)();

}  // namespace

GuastoSqlite::GuastoSqlite(int azione, std::string tabella, Guasto guasto) {
    bersaglio = {azione, std::move(tabella), guasto};
    if (sqlite3_auto_extension(reinterpret_cast<PuntoDiIngresso>(aggancia)) != SQLITE_OK)
        throw std::runtime_error("sqlite3_auto_extension failed");
}

GuastoSqlite::~GuastoSqlite() { sqlite3_cancel_auto_extension(reinterpret_cast<PuntoDiIngresso>(aggancia)); }

}  // namespace orvanta::test
