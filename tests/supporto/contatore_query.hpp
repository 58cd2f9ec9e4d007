#pragma once
// Counts the SQL statements run on every connection opened while a counter
// lives, so that a test can show that a command's queries do not grow with
// the size of the project.
#include <cstdint>
#include <string>
#include <vector>

namespace orvanta::test {

class ContatoreQuery {
public:
    ContatoreQuery();
    ~ContatoreQuery();
    ContatoreQuery(const ContatoreQuery&) = delete;
    ContatoreQuery& operator=(const ContatoreQuery&) = delete;

    /// Statements started since the counter was made or last cleared,
    /// statements run by triggers not included.
    int64_t conteggio() const;
    /// Their SQL texts, in the order they ran.
    std::vector<std::string> testi() const;
    void azzera();
};

}  // namespace orvanta::test
