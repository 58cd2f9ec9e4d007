#pragma once
// A text with a part of it changed, for the tests that damage or vary a
// file or a message before reading it again.
#include <string>

namespace orvanta::test {

/// `testo` with every occurrence of `da` replaced by `a`. A `da` that does
/// not occur fails the test: the change the test meant was not made.
std::string sostituisci(std::string testo, const std::string& da, const std::string& a);

}  // namespace orvanta::test
