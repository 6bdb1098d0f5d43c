// A decimal as the workshop windows show it: two decimals, in the design's notation.
#pragma once

#include <optional>

#include <QString>

#include "model/decimal.h"

namespace dir5 {

// "12.50" or "12,50" by `separator`: how an allowance, a length or a load reads in a field or
// a cell, and, under '.', how the settings keep it.
QString shown_decimal(const Decimal& value, char separator);
// The same, and an empty text where there is no value (a line not yet measured).
QString shown_decimal(const std::optional<Decimal>& value, char separator);

} // namespace dir5
