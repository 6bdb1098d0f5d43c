// Lengths of the pattern as its files write them.
#pragma once

#include <string>

namespace dir5 {

// A length in mm with three decimals (a micrometre) and "." whatever the locale, never "-0.000".
std::string pattern_number(double mm);

} // namespace dir5
