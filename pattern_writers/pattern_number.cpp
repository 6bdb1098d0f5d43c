// Lengths of the pattern as its files write them.
#include "pattern_writers/pattern_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/arithmetic_failure.h"
#include "model/decimal.h"

namespace dir5 {

std::string pattern_number(double mm) {
    // Below half a micrometre the length shows as 0.000, which must not carry a sign.
    if (std::abs(mm) < 0.0005) {
        mm = 0;
    }
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, mm, std::chars_format::fixed, 3);
    return std::string(buffer, end.ptr);
}

DrawingUnit drawing_unit(WorkshopUnit unit) {
    return unit == WorkshopUnit::in ? DrawingUnit::in : DrawingUnit::mm;
}

const char* drawing_unit_name(DrawingUnit unit) {
    return unit == DrawingUnit::in ? "in" : "mm";
}

std::string pattern_length(double mm, DrawingUnit unit) {
    if (unit == DrawingUnit::mm) {
        return pattern_number(mm);
    }
    return (Decimal::from_double(mm) / exact_mm_per_inch()).fixed(5, '.');
}

void check_pattern_file_size(const SailPattern& pattern) {
    if (!(std::max(pattern.width, pattern.height) <= most_pattern_file_mm)) {
        throw ArithmeticFailure("the sail pattern is larger than 1 km, the largest drawing a "
                                "viewer or a CAD program opens");
    }
}

} // namespace dir5
