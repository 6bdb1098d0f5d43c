// The fit report of a design.
#include "model/fit_report.h"

#include <algorithm>
#include <cmath>

namespace dir5 {
namespace {

// The number only, without its unit, so that the two bounds of a range can share one " cm" at the
// end.
std::string cm(double value, char separator) {
    return Decimal::from_double(value).format(DecimalFormat::two_decimals, separator);
}

// The number counts from 1, so a caller holding the index 0 of row A passes 1 to get "A1".
std::string line_name(char row, int number) {
    return std::string(1, row) + std::to_string(number);
}

void add(std::string& list, const std::string& item) {
    list += (list.empty() ? "" : "; ") + item;
}

// The longest primary is rounded down, so that the length shown still fits: 85.207 reads "85.20",
// where the nearest hundredth would be 85.21 and too long. A row without pairs limits nothing and
// gets no text.
std::string primary_range_text(const PrimaryRange& range, char separator) {
    if (!range.has_pairs) {
        return "";
    }
    if (!range.exists) {
        return "no primary leaves every secondary long enough";
    }
    return "fits from " + cm(0, separator) + " to " +
           cm(round_down_hundredth(range.to), separator) + " cm";
}

// One pair can fail for several reasons at once, up to two short secondaries and the junction, and
// they are joined by commas after the pair's name, as in "A3+A4: ...".
std::string problem_text(const CascadeProblem& p, const CutAllowances& a, char separator) {
    std::string pair = line_name(p.row, p.first_line) + "+" + line_name(p.row, p.first_line + 1);
    std::string text;
    // The length is the one tied, for line A1 already less the part its point lies beyond its end.
    // It was compared as rounded to the hundredth, so the text never calls a length shorter than
    // an equal one.
    for (const ShortSecondary& s : p.short_secondaries) {
        text += (text.empty() ? "" : ", ") + std::string("secondary ") + line_name(p.row, s.line) +
                " " + cm(s.length, separator) + " cm is shorter than " +
                a.shortest_secondary.format(DecimalFormat::two_decimals, separator) + " cm";
    }
    if (p.beyond_canopy) {
        text += (text.empty() ? "" : ", ") + std::string("the junction lies beyond the canopy");
    }
    return pair + ": " + text;
}

} // namespace

// Both bounds are rounded inward, so that each length shown fits: 61.334 to 85.207 reads "61.34 to
// 85.20".
std::string range_text(const LineRange& range, char separator) {
    if (!range.exists) {
        return "fits at no length";
    }
    std::string from = cm(round_up_hundredth(range.from), separator);
    if (!range.bounded()) {
        return "fits from " + from + " cm up";
    }
    return "fits from " + from + " to " + cm(round_down_hundredth(range.to), separator) + " cm";
}

std::string misfit_words(const Misfit& misfit, char separator) {
    return misfit_words(misfit, separator, WorkshopUnit::cm);
}

// The sign of the amount goes into the words and its size into the number: -0.29 with the reason
// "standard length" gives "standard length 0.29 cm too short".
std::string misfit_words(const Misfit& misfit, char separator, WorkshopUnit unit) {
    if (!misfit.by) {
        return misfit.reason;
    }
    const std::string amount =
        shown_length_with_unit(Decimal::from_double(std::fabs(*misfit.by)), unit, separator) +
        (*misfit.by < 0 ? " too short" : " too long");
    return misfit.reason.empty() ? amount : misfit.reason + " " + amount;
}

std::optional<Misfit> line_misfit(const LineRange& range, double length) {
    // This must come before the distance, which is 0 for a range that does not exist as well as
    // for a length that fits.
    if (!range.exists) {
        return Misfit{std::nullopt, "no length of it fits"};
    }
    const double distance = distance_to_fit(range, length);
    if (distance == 0) {
        return std::nullopt;
    }
    // The distance is the change the line needs, the misfit the error it has, hence the sign: 4.76
    // in a range from 61.34 needs +56.58 and is reported as -56.58, too short.
    return Misfit{-distance, ""};
}

Misfit primary_misfit(const PrimaryRange& range, double primary) {
    if (!range.exists) {
        return Misfit{std::nullopt, "no primary leaves every secondary long enough"};
    }
    // The primary shows two decimals, and so does the longest one that fits: the difference of
    // the two as shown, and never less than the hundredth by which it must change at least.
    const double by = round_up_hundredth(primary - round_down_hundredth(range.to));
    return Misfit{std::max(by, 0.01), ""};
}

std::string line_and_kite_text(const std::string& line, const LineRange& own,
                               const std::optional<LineRange>& kite, char separator) {
    std::string text = line + " " + range_text(own, separator);
    if (!kite) {
        return text; // the kite's range follows once it is worked out, after the key
    }
    if (!kite->exists) {
        return text + "; the whole kite does not fit as it stands";
    }
    // One unit for both ranges, at the end: "A7 fits from 171.91 to 196.90; the whole kite
    // fits from 172.53 to 195.02 cm".
    const std::string unit = " cm";
    // Only a text ending in the unit is cut here. An unbounded range ends in " cm up" and loses
    // its unit in the branch below, and "fits at no length" has none to lose.
    if (own.exists && text.compare(text.size() - unit.size(), unit.size(), unit) == 0) {
        text.resize(text.size() - unit.size());
    } else if (own.exists && text.size() > 6 && text.compare(text.size() - 6, 6, " cm up") == 0) {
        text.replace(text.size() - 6, 6, " up");
    }
    return text + "; the whole kite " + range_text(*kite, separator);
}

// The lines' own ranges must be settled before this is called: a new run that is only due leaves
// the earlier ranges in place, and the constant state cannot be settled here.
FitReport fit_report(const DesignState& state, const SolverInput& input) {
    FitReport report;
    const char sep = state.decimal_separator;
    // This takes the kite's ranges only if they are already worked out and never starts that
    // search, which solves the profiles again for many trial lengths of every line.
    const std::optional<LineRanges> kite = state.ranges.kite_if_known();
    auto line = [&](char row, int number, const LineRange& range, double length, std::string& tip) {
        std::optional<LineRange> kite_range;
        if (kite) {
            kite_range = row == 'A' ? kite->A[static_cast<size_t>(number - 1)]
                                    : kite->B[static_cast<size_t>(number - 1)];
        }
        tip = line_and_kite_text(line_name(row, number), range, kite_range, sep);
        std::optional<Misfit> misfit = line_misfit(range, length);
        // Where no length fits, the range text has already said so, and the tooltip does not
        // repeat it; the problem list below still gets its entry.
        if (range.exists && misfit) {
            tip += "\n" + misfit_words(*misfit, sep);
        }
        if (misfit) {
            report.problems.push_back(line_name(row, number) + ": " + misfit_words(*misfit, sep));
        }
    };
    for (size_t k = 0; k < ARow::lines; ++k) {
        line('A', static_cast<int>(k) + 1, state.ranges.A[k], state.bridles.A_std[k], report.A[k]);
    }
    for (size_t k = 0; k < BRow::lines; ++k) {
        line('B', static_cast<int>(k) + 1, state.ranges.B[k], state.bridles.B_std[k], report.B[k]);
    }
    if (!state.bridles.standard()) {
        const CutAllowances& a = state.cut_allowances;
        // The input must be the one that the state's solution was solved from, since the check
        // sets its primaries against the solved points.
        CascadeCheck check = check_cascade(input, state.solution, a.shortest_secondary.to_double());
        report.A_primary = primary_range_text(check.A, sep);
        report.B_primary = primary_range_text(check.B, sep);
        std::string A_pairs;
        std::string B_pairs;
        for (const CascadeProblem& p : check.problems) {
            std::string text = problem_text(p, a, sep);
            report.problems.push_back(text);
            // Each pair's text is used twice: on its own among the problems, and gathered by row,
            // with a line break before it, for the tooltip of that row's primary.
            std::string& pairs = p.row == 'A' ? A_pairs : B_pairs;
            pairs += "\n" + text;
        }
        // The primary's tooltip says by how much it must change, then which pairs refuse it.
        auto primary = [&](char row, const PrimaryRange& range, const std::optional<double>& value,
                           const std::string& pairs, std::string& tip) {
            // With no pair refused the tooltip keeps just its range, and the primary adds no
            // problem.
            if (pairs.empty() || !value) {
                return;
            }
            // A primary of 100 against a longest one of 85.20 reads "A primary fits from 0.00 to
            // 85.20 cm (14.80 cm too long)".
            std::string item = std::string(1, row) + " primary " + primary_range_text(range, sep);
            if (range.exists) {
                const std::string by = misfit_words(primary_misfit(range, *value), sep);
                tip += "\n" + by;
                item += " (" + by + ")";
            }
            tip += pairs;
            report.problems.push_back(item);
        };
        primary('A', check.A, input.A_pri, A_pairs, report.A_primary);
        primary('B', check.B, input.B_pri, B_pairs, report.B_primary);
    }
    // The status is built from the finished list, so it follows the same order: lines A, lines B,
    // pairs, primaries.
    for (const std::string& problem : report.problems) {
        add(report.status, problem);
    }
    report.all_fit = report.problems.empty();
    if (report.all_fit) {
        report.status = "every line fits";
    }
    return report;
}

} // namespace dir5
