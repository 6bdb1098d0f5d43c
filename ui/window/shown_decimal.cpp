// A decimal as the workshop windows show it.
#include "ui/window/shown_decimal.h"

namespace dir5 {

QString shown_decimal(const Decimal& value, char separator) {
    return QString::fromStdString(value.format(DecimalFormat::two_decimals, separator));
}

QString shown_decimal(const std::optional<Decimal>& value, char separator) {
    return value ? shown_decimal(*value, separator) : QString();
}

} // namespace dir5
