#pragma once
// Fields of one row that only make sense together: a register item's state
// and the moments and people its closing and verifying recorded, a
// progress entry's decision and the reason given for it. Two copies that
// each changed some of them meet in one conflict, and the side chosen
// gives all of them, so that no copy ends with a state no copy reached
// (an item in progress with a closing date).
#include <span>
#include <string_view>

namespace orvanta {

/// The fields that go together with `campo` of a row of `entita`, itself
/// first among them when it leads them; empty when it goes alone.
std::span<const std::string_view> campi_insieme(std::string_view entita, std::string_view campo);

}  // namespace orvanta
