// The planform values the scene is built from, read from the fields as they are shown.
#pragma once

#include "model/design_state.h"

namespace dir5 {

// The two-decimal texts of the fields converted with the design's decimal separator, so a
// comma design reads "75,00" as 75. All in cm.
struct SceneDimensions {
    double B = 0;
    double C = 0;
    double D = 0;
    double E = 0;
    double H = 0;
    double T = 0;
    double A_A = 0;
    double B_B = 0;
    double B_pri = 0;
};

// A field whose text is not a number raises ArithmeticFailure.
SceneDimensions read_scene_dimensions(const DesignState& state);

} // namespace dir5
