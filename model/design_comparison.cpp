// Two designs side by side.
#include "model/design_comparison.h"

#include "model/cut_list.h"
#include "model/planform.h"

namespace dir5 {
namespace {

// A value as its field shows it, two decimals.
Decimal field_value(const DesignState& state, const TextField& field) {
    // Each text is read with its own design's separator, so a design written with "," can stand
    // beside one written with ".". A text that is no number ends the whole comparison with an
    // ArithmeticFailure; rounding to hundredths lets two values that show alike compare as equal.
    return Decimal::parse_or_fail(field.text, state.decimal_separator).hundredths();
}

Decimal magnitude(const Decimal& value) {
    return value.is_negative() ? Decimal() - value : value;
}

// Both sides must be the same value of their designs: the name and unit are taken from `mine`
// alone. With 80.00 here and 82.00 there, the difference is 2.00 and the percentage 2.50.
ComparisonRow row_of(const ComparedValue& mine, const ComparedValue& other,
                     const Decimal& tolerance) {
    // The values fill the members by position, so this order must follow the declaration of
    // ComparisonRow.
    ComparisonRow row{mine.name,    mine.unit,  mine.value, other.value, other.value - mine.value,
                      std::nullopt, mine.brake, other.brake};
    // A value of 0 here would be a division by zero, so its percentage stays empty and the table
    // leaves that cell blank.
    if (!mine.value.is_zero()) {
        row.percent = (row.difference / mine.value * Decimal::from_int(100)).hundredths();
    }
    row.equal = row.difference.is_zero() && mine.brake == other.brake;
    // A difference of exactly the tolerance still passes: at 0.50, 120.00 against 120.50 is within
    // it and 120.51 is over. Differing brake flags count at any tolerance.
    row.over_tolerance = magnitude(row.difference) > tolerance || mine.brake != other.brake;
    return row;
}

std::string number(const Decimal& value, char separator) {
    return value.format(DecimalFormat::two_decimals, separator);
}

std::string brake(const std::optional<int>& flag) {
    // The test is whether there is a flag, not its value: a flag of 0 prints "0", and only a value
    // without one gives a blank.
    return flag ? std::to_string(*flag) : "";
}

} // namespace

std::vector<ComparedValue> compared_values(const DesignState& state) {
    std::vector<ComparedValue> values;
    const Planform& p = state.planform;
    for (const PlanformLetter& letter : planform_letters) {
        values.push_back({std::string(1, letter.letter), "cm", field_value(state, p.*letter.field),
                          std::nullopt});
    }
    values.push_back({"A_A", "cm", field_value(state, p.A_A), std::nullopt});
    values.push_back({"B_B", "cm", field_value(state, p.B_B), std::nullopt});
    values.push_back({"surface", "m2", field_value(state, p.surface), std::nullopt});
    // The standard lengths: in cascade bridling the fields show the secondaries, but the
    // lines of the design are still the standard ones it keeps.
    const BridleSet& b = state.bridles;
    for (std::size_t k = 0; k < b.A_std.size(); ++k) {
        // The standard lengths are kept as doubles, so they are rounded here to the two decimals
        // that the values read from fields have. Index 0 is line A1, with the brake flag at the
        // same index.
        values.push_back({"A" + std::to_string(k + 1), "cm",
                          Decimal::from_double(b.A_std[k]).hundredths(), b.Check_brake_A[k].value});
    }
    for (std::size_t k = 0; k < b.B_std.size(); ++k) {
        values.push_back({"B" + std::to_string(k + 1), "cm",
                          Decimal::from_double(b.B_std[k]).hundredths(), b.Check_brake_B[k].value});
    }
    values.push_back({"A primary", "cm", field_value(state, b.A_pri), std::nullopt});
    values.push_back({"B primary", "cm", field_value(state, b.B_pri), std::nullopt});
    return values;
}

// Rows that differ within the tolerance don't count here, even though they aren't `equal`.
bool DesignComparison::differs() const {
    for (const ComparisonRow& row : rows) {
        if (row.over_tolerance) {
            return true;
        }
    }
    return false;
}

DesignComparison compare_designs(const DesignState& mine, const DesignState& other,
                                 const Decimal& tolerance) {
    const std::vector<ComparedValue> a = compared_values(mine);
    const std::vector<ComparedValue> b = compared_values(other);
    DesignComparison comparison;
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Rows are paired by index alone, which holds because both lists come from compared_values
        // in one fixed order.
        comparison.rows.push_back(row_of(a[k], b[k], tolerance));
    }
    return comparison;
}

DesignComparison swapped(const DesignComparison& comparison, const Decimal& tolerance) {
    DesignComparison result;
    for (const ComparisonRow& row : comparison.rows) {
        // The row is worked out anew because the percentage changes its base: 100.00 against
        // 110.00 is 10.00 %, but the other way round about -9.09 %.
        result.rows.push_back(row_of({row.name, row.unit, row.other, row.other_brake},
                                     {row.name, row.unit, row.mine, row.my_brake}, tolerance));
    }
    return result;
}

std::vector<std::vector<std::string>> comparison_table(const DesignComparison& comparison,
                                                       char separator, bool for_people) {
    std::vector<std::vector<std::string>> table;
    if (for_people) {
        table.push_back({"value", "this design", "other design", "difference", "difference (%)",
                         "brake here", "brake there", "over tolerance"});
    } else {
        table.push_back({"value", "this", "other", "difference", "difference_percent", "this_brake",
                         "other_brake", "over_tolerance"});
    }
    for (const ComparisonRow& row : comparison.rows) {
        // The cells must keep the order of both headers above. A line with the same length but
        // another brake flag isn't `equal`, so its other length is still written out.
        table.push_back(
            {row.name, number(row.mine, separator), row.equal ? "" : number(row.other, separator),
             number(row.difference, separator), row.percent ? number(*row.percent, separator) : "",
             brake(row.my_brake), brake(row.other_brake), row.over_tolerance ? "yes" : "no"});
    }
    return table;
}

std::variant<Decimal, std::string> parse_compare_tolerance(std::string_view text) {
    if (std::optional<Decimal> tolerance = parse_allowance(text)) {
        return *tolerance;
    }
    return "the tolerance must be a length in cm below " + std::to_string(allowance_below) +
           ", with at most two decimals";
}

} // namespace dir5
