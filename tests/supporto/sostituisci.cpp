/*
 * Replaces occurrences from left to right and, when there is nothing to replace, records a test
 * failure and returns the text unchanged.
 */
#include "tests/supporto/sostituisci.hpp"

#include <gtest/gtest.h>

namespace orvanta::test {

std::string sostituisci(std::string testo, const std::string& da, const std::string& a) {
    auto i = testo.find(da);
    if (i == std::string::npos || da.empty()) {
        ADD_FAILURE() << "«" << da << "» is not in the text to change";
        return testo;
    }
    // The search resumes after the inserted text, so `a` may contain `da`: "x" to "xx" turns "axb"
    // into "axxb" and ends.
    for (; i != std::string::npos; i = testo.find(da, i + a.size())) testo.replace(i, da.size(), a);
    return testo;
}

}  // namespace orvanta::test
