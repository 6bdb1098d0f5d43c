// Lengths of the pattern as its files write them.
#pragma once

#include <string>

#include "model/workshop_units.h"

namespace dir5 {

// A length in mm with three decimals (a micrometre) and "." whatever the locale, never "-0.000".
std::string pattern_number(double mm);

// The unit a pattern's file is drawn in. The pattern itself is worked out in mm and stays so;
// a workshop that measures in inches gets its drawing in inches, a metric one gets it in mm
// whether it cuts lines in cm or mm, the unit CAD programs and cutters take a metric drawing in.
enum class DrawingUnit { mm, in };
DrawingUnit drawing_unit(WorkshopUnit unit);
// "mm" or "in", as an SVG size and a label write it.
const char* drawing_unit_name(DrawingUnit unit);

// A length of the pattern, in mm, in the drawing's unit: in mm as pattern_number; in inches,
// 25.4 mm exactly, converted in exact decimal and written with five decimals (a quarter of a
// micrometre), with "." and never "-0.00000".
std::string pattern_length(double mm, DrawingUnit unit);

} // namespace dir5
