#pragma once
#include <string_view>

namespace orvanta {

/// Refuses an amount that is not a finite number or lies below zero (−0
/// passes) with "{etichetta} deve essere un importo positivo o zero", where
/// the label is the field's Italian name with its article ("il budget").
void controlla_importo_non_negativo(double importo, std::string_view etichetta);

/// The same rule for a quantity that is no amount (points, counts, days):
/// "{etichetta} deve essere un numero positivo o zero".
void controlla_numero_non_negativo(double numero, std::string_view etichetta);

/// Refuses a total that a write would make infinite (two budgets near the
/// largest double add up to infinity) with "{etichetta} supererebbe il
/// massimo rappresentabile".
void controlla_totale_finito(double totale, std::string_view etichetta);

}  // namespace orvanta
