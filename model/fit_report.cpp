// The fit report of a design.
#include "model/fit_report.h"

#include <cmath>

namespace dir5 {
namespace {

std::string cm(double value, char separator) {
    return Decimal::from_double(value).format(DecimalFormat::two_decimals, separator);
}

std::string line_name(char row, int number) {
    return std::string(1, row) + std::to_string(number);
}

void add(std::string& list, const std::string& item) {
    list += (list.empty() ? "" : "; ") + item;
}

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

std::string problem_text(const CascadeProblem& p, const CutAllowances& a, char separator) {
    std::string pair = line_name(p.row, p.first_line) + "+" + line_name(p.row, p.first_line + 1);
    std::string text;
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

std::string misfit_text(const LineRange& range, double length, char separator) {
    double distance = distance_to_fit(range, length);
    if (distance > 0) {
        return cm(distance, separator) + " cm too short";
    }
    if (distance < 0) {
        return cm(-distance, separator) + " cm too long";
    }
    return "";
}

FitReport fit_report(const DesignState& state, const SolverInput& input) {
    FitReport report;
    const char sep = state.decimal_separator;
    auto line = [&](char row, int number, const LineRange& range, double length, std::string& tip) {
        tip = range_text(range, sep);
        std::string misfit =
            range.exists ? misfit_text(range, length, sep) : range_text(range, sep);
        if (range.exists && !misfit.empty()) {
            tip += "\n" + misfit;
        }
        if (!misfit.empty()) {
            add(report.status, line_name(row, number) + ": " + misfit);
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
        CascadeCheck check = check_cascade(input, state.solution, a.shortest_secondary.to_double());
        report.A_primary = primary_range_text(check.A, sep);
        report.B_primary = primary_range_text(check.B, sep);
        bool A_named = false;
        bool B_named = false;
        for (const CascadeProblem& p : check.problems) {
            std::string text = problem_text(p, a, sep);
            add(report.status, text);
            std::string& tip = p.row == 'A' ? report.A_primary : report.B_primary;
            tip += "\n" + text;
            (p.row == 'A' ? A_named : B_named) = true;
        }
        if (A_named) {
            add(report.status, "A primary " + primary_range_text(check.A, sep));
        }
        if (B_named) {
            add(report.status, "B primary " + primary_range_text(check.B, sep));
        }
    }
    report.all_fit = report.status.empty();
    if (report.all_fit) {
        report.status = "every line fits";
    }
    return report;
}

} // namespace dir5
