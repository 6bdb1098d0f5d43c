// The workshop's units: the exact conversion from cm and the forms a length is shown in.
#include "model/workshop_units.h"

#include <array>
#include <cstdlib>

#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

constexpr std::array<WorkshopUnit, 3> all_units{WorkshopUnit::cm, WorkshopUnit::mm,
                                                WorkshopUnit::in};

// How many cm one of the unit is; exact decimals, so that the conversion is exact decimal.
Decimal cm_per(WorkshopUnit unit) {
    switch (unit) {
    case WorkshopUnit::mm:
        return *Decimal::parse("0.1", '.');
    case WorkshopUnit::in:
        return exact_mm_per_inch() / Decimal::from_int(10);
    case WorkshopUnit::cm:
        break;
    }
    return Decimal::from_int(1);
}

} // namespace

const Decimal& exact_mm_per_inch() {
    static const Decimal mm = *Decimal::parse("25.4", '.');
    return mm;
}

std::span<const WorkshopUnit> workshop_units() {
    return all_units;
}

std::string_view unit_name(WorkshopUnit unit) {
    switch (unit) {
    case WorkshopUnit::mm:
        return "mm";
    case WorkshopUnit::in:
        return "in";
    case WorkshopUnit::cm:
        break;
    }
    return "cm";
}

std::optional<WorkshopUnit> parse_workshop_unit(std::string_view name) {
    for (WorkshopUnit unit : all_units) {
        if (unit_name(unit) == name) {
            return unit;
        }
    }
    return std::nullopt;
}

int shown_decimals(WorkshopUnit unit) {
    switch (unit) {
    case WorkshopUnit::mm:
        return 1;
    case WorkshopUnit::in:
        return 4;
    case WorkshopUnit::cm:
        break;
    }
    return 2;
}

Decimal from_cm(const Decimal& cm, WorkshopUnit unit) {
    // In cm the value is passed on as it is, not divided by one: the cut list's numbers stay
    // the very numbers they were.
    return unit == WorkshopUnit::cm ? cm : cm / cm_per(unit);
}

Decimal to_cm(const Decimal& length, WorkshopUnit unit) {
    return unit == WorkshopUnit::cm ? length : length * cm_per(unit);
}

std::string shown_length(const Decimal& cm, WorkshopUnit unit, char separator) {
    return from_cm(cm, unit).fixed(shown_decimals(unit), separator);
}

std::string shown_length_with_unit(const Decimal& cm, WorkshopUnit unit, char separator) {
    return shown_length(cm, unit, separator) + " " + std::string(unit_name(unit));
}

std::string inch_fraction(const Decimal& cm, SixteenthRounding rounding) {
    // Sixteenths, a whole number: a length that fits a field counts far fewer than a long
    // holds; a longer one is refused rather than read wrong.
    const Decimal exact = from_cm(cm, WorkshopUnit::in) * Decimal::from_int(16);
    const std::string count = exact.fixed(0, '.');
    if (count.size() > 18) {
        throw ArithmeticFailure("a length beyond a tape measure");
    }
    long signed_count = std::stol(count);
    const Decimal nearest = Decimal::from_int(signed_count);
    if (rounding == SixteenthRounding::up && nearest < exact) {
        ++signed_count;
    } else if (rounding == SixteenthRounding::down && nearest > exact) {
        --signed_count;
    }
    const bool negative = signed_count < 0;
    const long sixteenths = std::labs(signed_count);
    const long whole = sixteenths / 16;
    long numerator = sixteenths % 16;
    long denominator = 16;
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    std::string text = negative ? "-" : "";
    if (whole != 0 || numerator == 0) {
        text += std::to_string(whole);
    }
    if (numerator != 0) {
        text +=
            (whole != 0 ? " " : "") + std::to_string(numerator) + "/" + std::to_string(denominator);
    }
    return text;
}

} // namespace dir5
