/*
 * Registers an SQLite auto extension that runs for each newly opened connection and installs a
 * trace callback on it. The callback adds statement texts to one process-wide list, guarded by a
 * mutex because connections may run on several threads. Connections opened before the counter are
 * not traced, so it must be created first.
 */
#include "tests/supporto/contatore_query.hpp"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

namespace orvanta::test {
namespace {

std::mutex guardia;
std::vector<std::string> eseguite;

int traccia(unsigned evento, void*, void*, void* x) {
    const char* sql = static_cast<const char*>(x);
    // A statement run by a trigger is reported as a "-- " comment.
    if (evento != SQLITE_TRACE_STMT || sql == nullptr || std::string_view(sql).starts_with("--")) return 0;
    std::lock_guard blocco(guardia);
    eseguite.emplace_back(sql);
    return 0;
}

int aggancia(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traccia, nullptr);
    return SQLITE_OK;
}

using PuntoDiIngresso = void (*)();

}  // namespace

ContatoreQuery::ContatoreQuery() {
    if (sqlite3_auto_extension(reinterpret_cast<PuntoDiIngresso>(aggancia)) != SQLITE_OK)
        throw std::runtime_error("sqlite3_auto_extension failed");
    // The list is shared by all counters, so texts left by an earlier one are dropped here.
    azzera();
}

// Cancelling needs the same function pointer that was registered, and affects only connections
// opened from now on.
ContatoreQuery::~ContatoreQuery() { sqlite3_cancel_auto_extension(reinterpret_cast<PuntoDiIngresso>(aggancia)); }

int64_t ContatoreQuery::conteggio() const {
    std::lock_guard blocco(guardia);
    return static_cast<int64_t>(eseguite.size());
}

std::vector<std::string> ContatoreQuery::testi() const {
    std::lock_guard blocco(guardia);
    return eseguite;
}

void ContatoreQuery::azzera() {
    std::lock_guard blocco(guardia);
    eseguite.clear();
}

}  // namespace orvanta::test
