// The deviation table of a trim session.
#include "model/trim_table.h"

#include <algorithm>

#include "model/arithmetic_failure.h"
#include "model/cut_list.h"
#include "model/design_state.h"

namespace dir5 {
namespace {

// A negative value is negated by subtracting it from zero, so the result carries no sign; the
// direction of a deviation is told by the wording around it.
Decimal magnitude(const Decimal& value) {
    return value.is_negative() ? Decimal::from_int(0) - value : value;
}

std::string cm(const Decimal& value, char separator) {
    return value.format(DecimalFormat::two_decimals, separator) + " cm";
}

// A side that came out long is shortened, one that came out short lengthened, by the whole
// deviation: the line goes back to the length the profile was solved for.
std::string side_suggestion(const std::string& line, const char* side, const Decimal& deviation,
                            char separator) {
    // The sign picks the verb and the number is printed without it: -1.20 on the left of A5 reads
    // "lengthen A5 left by 1.20 cm". Zero would read "shorten", so trim_table asks for a
    // suggestion only outside the plain band.
    return std::string(deviation.is_negative() ? "lengthen " : "shorten ") + line + " " + side +
           " by " + cm(magnitude(deviation), separator);
}

// Names must match exactly, and the first match wins when a name is listed twice. The pointer
// refers into session.lines, so it holds only while that vector is left unchanged; null means the
// line was not measured.
const MeasuredLine* find_line(const TrimSession& session, const std::string& name) {
    const auto found = std::find_if(session.lines.begin(), session.lines.end(),
                                    [&](const MeasuredLine& m) { return m.line == name; });
    return found == session.lines.end() ? nullptr : &*found;
}

// The index of line "A5" or "B3" in its row (4, 2), or -1 for any other name.
int line_index(const std::string& name, char row, int lines) {
    if (name.size() < 2 || name[0] != row) {
        return -1;
    }
    int k = 0;
    for (std::size_t c = 1; c < name.size(); ++c) {
        // Testing k before it grows keeps a long run of digits from overflowing: with 12 lines, k
        // is at most 12 here and so at most 129 after the next digit.
        if (name[c] < '0' || name[c] > '9' || k > lines) {
            return -1;
        }
        k = k * 10 + (name[c] - '0');
    }
    // "A12" passes through 1 to 12 and returns 11. A leading zero is refused, so "A05" is not
    // taken for A5.
    return k >= 1 && k <= lines && name[1] != '0' ? k - 1 : -1;
}

std::optional<Decimal> difference(const std::optional<Decimal>& later,
                                  const std::optional<Decimal>& earlier) {
    if (!later || !earlier) {
        return std::nullopt;
    }
    return *later - *earlier;
}

} // namespace

std::optional<Decimal> measured_length(const MeasuredLine& line, MeasuredSide side) {
    switch (side) {
    case MeasuredSide::left:
        return line.left;
    case MeasuredSide::right:
        return line.right;
    case MeasuredSide::mean:
        break;
    }
    // With one side measured, that side stands for the mean; with neither, the empty right side is
    // returned, so the caller sees no length.
    if (line.left && line.right) {
        return (*line.left + *line.right) / Decimal::from_int(2);
    }
    return line.left ? line.left : line.right;
}

// Starts from the design's own input and overwrites lengths only where the session has a
// measurement. Standard bridling replaces a length directly inside the loop; cascade bridling
// first sums deviations per line, because one line's length is spread over several cut rows, and
// applies them afterwards.
SolverInput measured_input(const DesignState& state, const TrimSession& session,
                           MeasuredSide side) {
    SolverInput input = solver_input(state);
    const CutList list = cut_list(state);
    // How far each line of the row came out from its design length, in cm: in cascade
    // bridling its primary's deviation and its secondary's added.
    std::array<Decimal, 12> A_off{};
    std::array<Decimal, 6> B_off{};
    // Marks the lines that got a deviation, which the sum cannot show: a primary 0.30 long and a
    // secondary 0.30 short add up to zero.
    std::array<bool, 12> A_set{};
    std::array<bool, 6> B_set{};
    // Adds to the sum instead of assigning, since a line's primary and secondary arrive as
    // separate cut rows in whichever order the list has them. A name that line_index refuses is
    // dropped.
    auto add = [&](const std::string& name, char row, const Decimal& off) {
        if (row == 'A') {
            if (const int k = line_index(name, 'A', 12); k >= 0) {
                A_off[static_cast<std::size_t>(k)] = A_off[static_cast<std::size_t>(k)] + off;
                A_set[static_cast<std::size_t>(k)] = true;
            }
        } else if (const int k = line_index(name, 'B', 6); k >= 0) {
            B_off[static_cast<std::size_t>(k)] = B_off[static_cast<std::size_t>(k)] + off;
            B_set[static_cast<std::size_t>(k)] = true;
        }
    };
    for (const CutRow& row : list.rows) {
        const MeasuredLine* measured = find_line(session, row.line);
        const std::optional<Decimal> length =
            measured != nullptr ? measured_length(*measured, side) : std::nullopt;
        if (!length) {
            continue;
        }
        if (list.standard) {
            // Each line is listed at its full length: the measured one is what the solver
            // takes.
            if (const int k = line_index(row.line, row.row, row.row == 'A' ? 12 : 6); k >= 0) {
                (row.row == 'A' ? input.A_std[static_cast<std::size_t>(k)]
                                : input.B_std[static_cast<std::size_t>(k)]) = length->to_double();
            }
            continue;
        }
        // Positive when the line came out long, so adding it to the full length later makes the
        // line longer.
        const Decimal off = *length - row.design_length;
        if (row.kind == CutKind::primary) {
            // "A1+A2": both lines hang from it.
            const std::size_t plus = row.line.find('+');
            // For "A1+A2" the sign is at index 2, giving "A1" before it and "A2" after it. Both
            // receive the whole deviation, not half, because the primary lies in the path of both.
            add(row.line.substr(0, plus), row.row, off);
            add(row.line.substr(plus + 1), row.row, off);
        } else {
            add(row.line, row.row, off);
        }
    }
    // In cascade bridling, the design's full length, as the solver takes it, moved by the
    // measured deviations.
    for (std::size_t k = 0; k < 12; ++k) {
        // A full length of 177.33 with a primary 0.40 long and a secondary 0.15 short becomes
        // 177.58. Lines without a measurement skip the trip through Decimal and keep the design's
        // exact double.
        if (A_set[k]) {
            input.A_std[k] = (Decimal::from_double(input.A_std[k]) + A_off[k]).to_double();
        }
    }
    for (std::size_t k = 0; k < 6; ++k) {
        if (B_set[k]) {
            input.B_std[k] = (Decimal::from_double(input.B_std[k]) + B_off[k]).to_double();
        }
    }
    return input;
}

MeasuredProfile measured_profile(const DesignState& state, const TrimSession& session,
                                 MeasuredSide side) {
    MeasuredProfile profile;
    SolverInput input;
    try {
        // The try covers just the building of the input; solve_design catches ArithmeticFailure
        // itself and reports it through `reached`.
        input = measured_input(state, session, side);
    } catch (const ArithmeticFailure& failure) {
        profile.failure = failure.what();
        return profile;
    }
    const SolverResult result = solve_design(input, state.solution);
    // Asks for solved profiles, not a completed run, so a failure in the later cascade pass still
    // yields a profile. A line whose circle misses is no failure here either: the solver records
    // it in the fits and carries on.
    if (!result.profiles_solved()) {
        profile.failure = "the measured lengths give no profile";
        return profile;
    }
    profile.solution = result.solution;
    // Works on a copy, so the caller's design keeps its own lengths and solution.
    DesignState measured = state;
    measured.bridles.A_std = input.A_std;
    measured.bridles.B_std = input.B_std;
    if (measured.bridles.standard()) {
        // The length fields are what the lines of standard bridling are read from.
        auto show = [&](auto& fields, const auto& lengths) {
            for (std::size_t k = 0; k < fields.size(); ++k) {
                fields[k].text = Decimal::from_double(lengths[k])
                                     .format(DecimalFormat::two_decimals, state.decimal_separator);
            }
        };
        show(measured.bridles.A_length, input.A_std);
        show(measured.bridles.B_length, input.B_std);
    }
    measured.solution = result.solution;
    profile.design = std::move(measured);
    return profile;
}

std::vector<SessionChange> compare_sessions(const TrimSession& before, const TrimSession& after) {
    std::vector<SessionChange> changes;
    // Either pointer may be null, for a line that one session lacks; that session's values then
    // stay empty, and difference leaves the changes empty too.
    auto change_of = [](const std::string& name, const MeasuredLine* b, const MeasuredLine* a) {
        SessionChange c;
        c.line = name;
        if (b != nullptr) {
            c.left_before = b->left;
            c.right_before = b->right;
        }
        if (a != nullptr) {
            c.left_after = a->left;
            c.right_after = a->right;
        }
        c.left_change = difference(c.left_after, c.left_before);
        c.right_change = difference(c.right_after, c.right_before);
        return c;
    };
    for (const MeasuredLine& line : before.lines) {
        changes.push_back(change_of(line.line, &line, find_line(after, line.line)));
    }
    for (const MeasuredLine& line : after.lines) {
        // Lines found in both sessions were already paired in the first loop, so this adds just
        // the ones new in `after`.
        if (find_line(before, line.line) == nullptr) {
            changes.push_back(change_of(line.line, nullptr, &line));
        }
    }
    return changes;
}

bool TrimRow::red() const {
    return left_band == TrimBand::red || right_band == TrimBand::red ||
           left_right_band == TrimBand::red;
}

bool TrimTable::any_red() const {
    return std::any_of(rows.begin(), rows.end(), [](const TrimRow& row) { return row.red(); });
}

std::vector<DesignLine> design_lines(const DesignState& state) {
    std::vector<DesignLine> lines;
    for (const CutRow& row : cut_list(state).rows) {
        lines.push_back({row.line, row.design_length});
    }
    return lines;
}

TrimBand trim_band(const Decimal& deviation, const TrimBands& bands) {
    const Decimal size = magnitude(deviation);
    // With the default bands 0.50 is still plain, 0.51 and 1.00 are yellow and 1.01 is red, the
    // same for negative deviations.
    if (!(size > bands.plain)) {
        return TrimBand::plain;
    }
    return size > bands.yellow ? TrimBand::red : TrimBand::yellow;
}

// Rows follow the design, not the session: a design line without a measurement still gets a row,
// with empty sides and plain bands. Session names are checked against the design first, and the
// unmatched ones are listed apart in `unknown`.
TrimTable trim_table(const std::vector<DesignLine>& design, const TrimSession& session,
                     const TrimBands& bands, char separator) {
    TrimTable table;
    for (const MeasuredLine& measured : session.lines) {
        if (std::none_of(design.begin(), design.end(),
                         [&](const DesignLine& d) { return d.line == measured.line; })) {
            table.unknown.push_back(measured.line);
        }
    }
    for (const DesignLine& line : design) {
        TrimRow row;
        row.line = line.line;
        row.design = line.length;
        if (const MeasuredLine* measured = find_line(session, line.line)) {
            row.left = measured->left;
            row.right = measured->right;
        }
        std::vector<std::string> steps;
        if (row.left) {
            row.left_deviation = *row.left - row.design;
            row.left_band = trim_band(*row.left_deviation, bands);
            if (row.left_band != TrimBand::plain) {
                steps.push_back(side_suggestion(row.line, "left", *row.left_deviation, separator));
            }
        }
        if (row.right) {
            row.right_deviation = *row.right - row.design;
            row.right_band = trim_band(*row.right_deviation, bands);
            if (row.right_band != TrimBand::plain) {
                steps.push_back(
                    side_suggestion(row.line, "right", *row.right_deviation, separator));
            }
        }
        // The difference between the sides sets a band but adds no step, so a row can be marked
        // here and have an empty suggestion: 0.40 long and 0.40 short are both plain, yet 0.80
        // apart is yellow.
        if (row.left && row.right) {
            row.left_right = *row.left - *row.right;
            row.left_right_band = trim_band(*row.left_right, bands);
        }
        for (const std::string& step : steps) {
            row.suggestion += (row.suggestion.empty() ? "" : "; ") + step;
        }
        // The tension is appended once, after the joined steps, and left off when there is nothing
        // to suggest.
        if (!row.suggestion.empty() && session.tension) {
            row.suggestion += " (measured at " + session.tension->plain(separator) + " daN)";
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace dir5
