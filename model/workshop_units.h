// The units the workshop's papers and files give lengths in: cm, mm or inches.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/decimal.h"

namespace dir5 {

// The design is worked out and kept in cm; a builder may cut and mark in another unit. Only
// the cut list, its copied table and CSV, the workshop sheet and the sail pattern's files follow
// the choice: the fields of the design and the dimension file stay in cm.
enum class WorkshopUnit { cm, mm, in };

// The inch, 25.4 mm by definition. The double scales what is painted (a page's dots per mm
// from its dots per inch); a length written or shown in inches is converted with the exact
// decimal, so that its digits do not depend on how a double holds 25.4.
inline constexpr double mm_per_inch = 25.4;
const Decimal& exact_mm_per_inch();

// The three in the order the menu and the usage text list them.
std::span<const WorkshopUnit> workshop_units();

// "cm", "mm" or "in": the name in the settings, on the command line and after a number.
std::string_view unit_name(WorkshopUnit unit);
// The unit of that exact name, or nothing.
std::optional<WorkshopUnit> parse_workshop_unit(std::string_view name);

// How many decimals a length shows in `unit`: 2 in cm and 1 in mm (both a tenth of a
// millimetre, the resolution of the design's own two-decimal cm), 4 in inches (a ten-thousandth
// of an inch is 0.00254 mm, finer than that tenth, so that a length read back from inches and
// shown in cm again is the length it was).
int shown_decimals(WorkshopUnit unit);

// A length in cm in `unit`, exactly: 1 in is 2.54 cm, and the quotient keeps 28 significant
// digits.
Decimal from_cm(const Decimal& cm, WorkshopUnit unit);
// A length in `unit` back in cm.
Decimal to_cm(const Decimal& length, WorkshopUnit unit);

// A length in cm shown in `unit` with its decimals, rounded half away from zero, with
// `separator`: 59.0551 for 150 cm in inches.
std::string shown_length(const Decimal& cm, WorkshopUnit unit, char separator);
// The same followed by its unit: "59.0551 in".
std::string shown_length_with_unit(const Decimal& cm, WorkshopUnit unit, char separator);

// Which sixteenth a length between two of them is given as: the nearest (half a sixteenth
// away from zero), or the one above or below it, for the ends of a range that must stay inside.
enum class SixteenthRounding { nearest, up, down };

// A length in cm as a tape measure in inches reads it: in sixteenths of an inch, the fraction
// in its lowest terms after the whole inches: "59 1/16", "3/8", "12", "-1 1/2".
std::string inch_fraction(const Decimal& cm,
                          SixteenthRounding rounding = SixteenthRounding::nearest);

} // namespace dir5
