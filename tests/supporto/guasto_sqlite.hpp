#pragma once
// Faults forced on the database: while a GuastoSqlite lives, every
// connection opened in this process refuses, or ends the process at, the
// statements that do one kind of write to one table.
#include <string>

namespace orvanta::test {

enum class Guasto {
    Rifiuto,  // the statement is not authorised and fails
    Morte,    // the process is killed with SIGKILL while preparing it
};

class GuastoSqlite {
public:
    /// `azione` is SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE.
    GuastoSqlite(int azione, std::string tabella, Guasto guasto);
    ~GuastoSqlite();
    GuastoSqlite(const GuastoSqlite&) = delete;
    GuastoSqlite& operator=(const GuastoSqlite&) = delete;
};

}  // namespace orvanta::test
