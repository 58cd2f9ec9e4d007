/*
 * Holds the product name and application version as compile-time constants.
 */
#pragma once

namespace orvanta {

inline constexpr const char* kNomeProdotto = "Orvanta";
inline constexpr const char* kVersioneApp = "2.3.0";

}  // namespace orvanta
