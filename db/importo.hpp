#pragma once
#include <optional>
#include <string_view>

namespace orvanta {

/// Refuses an amount that is not finite or is below zero with
/// "{etichetta} deve essere un importo positivo o zero", the label naming the
/// amount with its article ("la tariffa"). Zero of either sign passes, and so
/// does an absent amount.
void controlla_importo(std::string_view etichetta, std::optional<double> importo);

}  // namespace orvanta
