// Lengths of the pattern as its files write them.
#pragma once

#include <string>

#include "model/workshop_units.h"
#include "pattern/sail_pattern.h"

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

// The longest side, in mm, of a layout its DXF and SVG are written for: 1 km. The picture's
// readers give out first: rsvg-convert turns a layout of 2.87 km into a page and refuses one of
// 3.06 km, and fitting one into a preview costs it memory in step with the length of the dashed
// draw lines (0.4 GB for 190 km, out of memory at 960 km). ezdxf reads the drawing of a layout
// of 19 000 km as quickly as a small one; one bound for both keeps the two files of a pattern
// alike.
inline constexpr double most_pattern_file_mm = 1e6;

// ArithmeticFailure for a layout wider or higher than most_pattern_file_mm, raised before a
// writer writes anything.
void check_pattern_file_size(const SailPattern& pattern);

} // namespace dir5
