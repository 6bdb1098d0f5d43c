// What a dimension file gives a design: its planform, spacings, bridle lengths and brakes.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/decimal.h"

namespace dir5 {

// The values of one file, as plain data for the design to adopt. A value the file does not
// give (its line was refused or passed over) is absent, and the design keeps the one in force.
struct DimensionValues {
    // The planform A to T in the order of planform_letters, at the precision the file wrote;
    // each becomes the reference value of its letter, and A the reference size.
    std::array<std::optional<Decimal>, 14> planform;
    std::optional<Decimal> A_A; // the two spacings
    std::optional<Decimal> B_B;

    // One bridle line of the standard section: its length and its brake flag (0 or 1).
    struct Line {
        std::optional<Decimal> length;
        std::optional<int> brake;
    };
    std::array<Line, 12> A_lines;
    std::array<Line, 6> B_lines;

    // How far the file went. A file that stopped is not adopted: its values up to the stop
    // only tell whether one of them could not have been taken before the stop was reached.
    enum class Extent {
        none,    // it stopped before its size was read
        partial, // it stopped after that
        whole,   // every value it has to give was read
    } extent = Extent::whole;
};

// A planform or spacing value of a file taken as the reference value `ref`; the result is the
// text its field shows. Without a value the reference value in force stays, and the field
// shows it as it is held, a plain number ("150", "106.07").
inline std::string take_reference_value(const std::optional<Decimal>& value, double& ref,
                                        char separator) {
    if (!value) {
        return Decimal::from_double(ref).plain(separator);
    }
    ref = value->to_double();
    return value->format(DecimalFormat::two_decimals, separator);
}

// A value of a file that the design could not take, and so the reason the import stops: a
// size at which a derived dimension or length would be longer than a field holds, or a
// bridle length whose length at the reference size would be.
struct UntakenValue {
    enum class Kind { size, A_line, B_line } kind = Kind::size;
    int row = 0; // the line's index in its row (A1 is 0)
    bool operator==(const UntakenValue&) const = default;
};

} // namespace dir5
