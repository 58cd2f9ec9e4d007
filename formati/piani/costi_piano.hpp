#pragma once
#include "formati/piani/piano_importato.hpp"

namespace orvanta {

/// Some plan files carry task costs in cents. When the tasks whose cost can
/// be set against work × the rate of their first rated resource give at
/// least two ratios whose mean lies from 80 to 120, every task cost is
/// divided by 100 and the warning PLAN_COST_SCALE is appended last.
void normalizza_costi_piano(PianoImportato& piano);

}  // namespace orvanta
