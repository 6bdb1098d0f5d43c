// The cut list of a design.
#include "model/cut_list.h"

#include "model/design_state.h"

namespace dir5 {
namespace {

// Index counts from zero and the name from one, so ('A', 0) gives "A1". These names are the keys
// looked up in line_loops and in the line type choices, so they must keep the form that
// is_line_name accepts.
std::string line_name(char row, size_t index) {
    return std::string(1, row) + std::to_string(index + 1);
}

std::string anchor_name(bool brake) {
    return brake ? "handle" : "convergence point";
}

} // namespace

std::optional<Decimal> parse_allowance(std::string_view text) {
    return parse_entry(text, allowance_below);
}

std::optional<int> parse_loops(std::string_view text) {
    const std::string_view typed = trimmed_entry(text);
    // At most two characters, all of them digits, reach std::stoi, so it can neither throw nor see
    // a sign. "05" is read as 5, while "005", "-1" and "2.0" are refused.
    if (typed.empty() || typed.size() > 2 ||
        typed.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int loops = std::stoi(std::string(typed));
    // The text test still lets 21 to 99 through; this limit refuses them.
    if (loops > most_loops) {
        return std::nullopt;
    }
    return loops;
}

bool is_line_name(std::string_view name) {
    // One line: its row letter and its number on the row, without a leading zero.
    auto line = [](std::string_view text, char& row, int& number) {
        // The first digit may not be 0, which refuses both "A0" and "A05". The size limit leaves
        // one or two digits for std::stoi below.
        if (text.size() < 2 || text.size() > 3 || (text[0] != 'A' && text[0] != 'B') ||
            text[1] == '0' || text.find_first_not_of("0123456789", 1) != std::string_view::npos) {
            return false;
        }
        row = text[0];
        number = std::stoi(std::string(text.substr(1)));
        // Two digits can still name a line beyond the end of its row: "B7" and "A13" are refused
        // here.
        return number <= (row == 'A' ? 12 : 6);
    };
    char row = 0;
    int number = 0;
    const std::size_t plus = name.find('+');
    if (plus == std::string_view::npos) {
        return line(name, row, number);
    }
    char second_row = 0;
    int second = 0;
    // The name is split at its first plus only, so "A1+A2+A3" leaves "A2+A3" as the second part,
    // which is too long for one line. The comparisons come last because both calls must first have
    // filled in the rows and numbers. "A2+A1" and "A1+B2" fail them; "A2+A3" passes, whether or
    // not a design ties that pair.
    return line(name.substr(0, plus), row, number) &&
           line(name.substr(plus + 1), second_row, second) && second_row == row &&
           second == number + 1;
}

// Works in three passes whose order matters. The first fills the rows with design lengths and
// misfits. The second needs all the rows to be there, because the load share depends on how many
// ends they have at the canopy, and it derives loads, stretch and cut lengths. The third sums the
// finished cut lengths.
CutList cut_list(const DesignState& state) {
    CutList list;
    // The list keeps its own copy of the allowances, and the rest of the function reads that copy.
    // misfit_banner later takes its unit from it without needing the state.
    list.allowances = state.cut_allowances;
    const CutAllowances& allowances = list.allowances;
    const BridleSet& bridles = state.bridles;
    const ProfileSolution& s = state.solution;
    list.standard = bridles.standard();

    // A length as a builder measures it: to the hundredth of a cm, as the fields show it.
    auto add = [&](CutRow row) {
        // Rounding comes before the stretch correction and the cut length are worked out, so both
        // start from the shown figure: 43.936 enters them as 43.94.
        row.design_length = row.design_length.hundredths();
        list.rows.push_back(std::move(row));
    };

    if (list.standard) {
        const LineRanges& kite = state.ranges.kite();
        auto standard_row = [&](char letter, const auto& brakes, const auto& lengths,
                                const auto& ranges, const auto& kite_ranges) {
            for (size_t k = 0; k < lengths.size(); ++k) {
                CutRow row;
                row.line = line_name(letter, k);
                row.row = letter;
                row.brake = brakes[k].value != 0;
                row.joins = anchor_name(row.brake) + " to canopy";
                row.design_length = Decimal::from_double(lengths[k]);
                row.range = ranges[k];
                row.kite_range = kite_ranges[k];
                // The fit is judged on the unrounded length, not on the rounded one that add
                // stores in the row.
                row.misfit = line_misfit(ranges[k], lengths[k]);
                add(row);
            }
        };
        standard_row('A', bridles.Check_brake_A, bridles.A_std, state.ranges.A, kite.A);
        standard_row('B', bridles.Check_brake_B, bridles.B_std, state.ranges.B, kite.B);
    } else {
        const Decimal& shortest = allowances.shortest_secondary;
        const CascadeCheck check = check_cascade(solver_input(state), s, shortest.to_double());
        // Finds the problem of the pair whose first line has index `first`, or null when the pair
        // can be tied. Problems number their lines from one, so index 2 matches first_line 3. The
        // pointer refers into check.problems and is valid only while `check` lives.
        auto refused = [&](char letter, size_t first) -> const CascadeProblem* {
            for (const CascadeProblem& p : check.problems) {
                if (p.row == letter && p.first_line == static_cast<int>(first) + 1) {
                    return &p;
                }
            }
            return nullptr;
        };
        // A line of the cascade whose pair can be tied still misses when its standard length,
        // which shapes the profile, lies outside its range.
        auto standard_misfit = [&](const LineRange& range, double length) {
            std::optional<Misfit> misfit = line_misfit(range, length);
            // Only a misfit that carries an amount gets this reason; one without an amount keeps
            // the reason it came with.
            if (misfit && misfit->by) {
                misfit->reason = "standard length";
            }
            return misfit;
        };
        // The junctions of a row in the order of the cascade pass, from the centre to the tip.
        auto cascade_row = [&](char letter, const auto& row, const auto& standard,
                               const TextField& primary, const PrimaryRange& primary_range,
                               const auto& ranges) {
            row.for_each_junction([&](const RowJunction& junction) {
                const size_t k = junction.line;
                // The brake state of the first line decides for the whole pair, since the primary
                // and both secondaries hang from the same anchor.
                const bool braked = row.braked(k);
                if (junction.pair) {
                    const std::string pair = line_name(letter, k) + "+" + line_name(letter, k + 1);
                    CutRow p;
                    p.line = pair;
                    p.row = letter;
                    p.kind = CutKind::primary;
                    p.brake = braked;
                    p.joins = anchor_name(braked) + " to junction " + pair;
                    // The primary's length is read from the text of its field, in the notation of
                    // the state's separator. A text that is not a number raises ArithmeticFailure,
                    // and no list is returned.
                    p.design_length = Decimal::parse_or_fail(primary.text, state.decimal_separator);
                    const CascadeProblem* problem = refused(letter, k);
                    if (problem != nullptr) {
                        p.misfit = primary_misfit(primary_range, p.design_length.to_double());
                    }
                    add(p);
                    for (size_t m = k; m <= k + 1; ++m) {
                        CutRow r;
                        r.line = line_name(letter, m);
                        r.row = letter;
                        r.kind = CutKind::secondary;
                        r.brake = braked;
                        r.joins = "junction " + pair + " to canopy";
                        // Line A1 ends T short of A point 2, as its field shows it.
                        r.design_length =
                            (m == 0 && letter == 'A' ? cascade_A1_length(state)
                                                     : Decimal::from_double(row.secondary(m)))
                                .hundredths();
                        // Three verdicts are tried and the last that applies stands: the standard
                        // length outside its range, then the pair that cannot be tied, then this
                        // secondary's own shortage.
                        r.misfit = standard_misfit(ranges[m], standard[m]);
                        if (problem != nullptr) {
                            r.misfit =
                                Misfit{std::nullopt, problem->beyond_canopy
                                                         ? "its junction lies beyond the canopy"
                                                         : "its pair cannot be tied"};
                            for (const ShortSecondary& short_one : problem->short_secondaries) {
                                if (short_one.line == static_cast<int>(m) + 1) {
                                    // The shortage is a negative amount: a secondary of 3.20 cm
                                    // against a shortest of 5 cm gives -1.80. It uses the length
                                    // already rounded above, so it agrees with the length in the
                                    // row. The other secondary of the pair keeps the general
                                    // reason unless it is short as well.
                                    r.misfit = Misfit{(r.design_length - shortest).to_double(), ""};
                                }
                            }
                        }
                        add(r);
                    }
                } else {
                    CutRow r;
                    r.line = line_name(letter, k);
                    r.row = letter;
                    r.kind = CutKind::single;
                    r.brake = braked;
                    r.joins = anchor_name(braked) + " to canopy";
                    r.design_length = Decimal::from_double(standard[k]);
                    r.misfit = line_misfit(ranges[k], standard[k]);
                    add(r);
                }
            });
        };
        cascade_row('A', s.A, bridles.A_std, bridles.A_pri, check.A, state.ranges.A);
        cascade_row('B', s.B, bridles.B_std, bridles.B_pri, check.B, state.ranges.B);
    }

    // The lines meet the canopy at 18 points on each side, whatever the bridling: the load is
    // shared over those ends, and a primary holds the ends of its two secondaries.
    int canopy_ends = 0;
    // A primary ends at its junction, so counting it would make every share too small. The
    // quantities cover both sides of the kite: 18 ends on each side give 36.
    for (const CutRow& row : list.rows) {
        if (row.kind != CutKind::primary) {
            canopy_ends += row.quantity;
        }
    }
    // Decimal division by zero raises ArithmeticFailure, so a list without canopy ends gets a
    // share of zero. With 36 ends, a kite load of 72 daN gives 2 daN a share, and 4 daN on a
    // primary.
    const Decimal share = canopy_ends == 0 ? Decimal::from_int(0)
                                           : allowances.kite_load / Decimal::from_int(canopy_ends);
    for (CutRow& row : list.rows) {
        const auto own_loops = allowances.line_loops.find(row.line);
        // An entry of 0 is a choice like any other and gives the line no loops; only a missing
        // entry falls back to the common number.
        row.loops = own_loops != allowances.line_loops.end() ? own_loops->second : allowances.loops;
        const LineType* type = find_line_type(
            allowances.line_types, line_type_name(allowances, row.line, row.row, row.kind));
        // A chosen name that find_line_type does not find falls back to the first default type, so
        // the elongation below has a type to work with.
        row.type = type != nullptr ? *type : default_line_types().front();
        row.flight_load = Decimal::from_int(row.kind == CutKind::primary ? 2 : 1) * share;
        // No kite load set: no correction, whatever the type.
        row.stretch_correction =
            allowances.kite_load.is_zero()
                ? Decimal::from_int(0)
                : stretch_correction(row.design_length,
                                     flight_elongation(row.type, row.flight_load));
        // The correction carries its own sign and is therefore added. A design length of 100.00, a
        // correction of -0.40, two loops of 1.50 and a sleeve of 2.00 give 104.60. The tolerance
        // is not part of the sum.
        row.cut_length = row.design_length + row.stretch_correction +
                         Decimal::from_int(row.loops) * allowances.loop_allowance +
                         allowances.sleeve_allowance;
    }

    CutTotal all{0, 0, Decimal::from_int(0)};
    for (char letter : {'A', 'B'}) {
        CutTotal total{letter, 0, Decimal::from_int(0)};
        for (const CutRow& row : list.rows) {
            if (row.row == letter) {
                total.quantity += row.quantity;
                // The length is weighted by quantity: a row of two lines cut at 104.60 adds
                // 209.20.
                total.length = total.length + Decimal::from_int(row.quantity) * row.cut_length;
            }
        }
        all.quantity += total.quantity;
        all.length = all.length + total.length;
        list.totals.push_back(total);
    }
    list.totals.push_back(all);
    return list;
}

// Goes from the most specific choice to the most general. An empty name for the primaries or
// secondaries means that none was chosen, and single lines go straight to their row's type. The
// result refers into `allowances`, which must outlive it.
const std::string& line_type_name(const CutAllowances& allowances, const std::string& line,
                                  char row, CutKind kind) {
    const LineTypeChoice& choice = allowances.line_type_choice;
    const auto own = choice.lines.find(line);
    if (own != choice.lines.end()) {
        return own->second;
    }
    if (kind == CutKind::primary && !choice.primaries.empty()) {
        return choice.primaries;
    }
    if (kind == CutKind::secondary && !choice.secondaries.empty()) {
        return choice.secondaries;
    }
    return row == 'A' ? choice.A : choice.B;
}

std::string misfit_note(const CutRow& row, char separator, WorkshopUnit unit) {
    return row.misfit ? "does not fit: " + misfit_words(*row.misfit, separator, unit) : "";
}

// The descriptions are gathered while counting, because the count and its singular or plural
// wording stand in front of them.
std::string misfit_banner(const CutList& list, char separator) {
    int count = 0;
    std::string lines;
    for (const CutRow& row : list.rows) {
        if (row.misfit) {
            ++count;
            lines += (lines.empty() ? "" : "; ") + row.line + " " +
                     misfit_words(*row.misfit, separator, list.allowances.unit);
        }
    }
    if (count == 0) {
        return "";
    }
    return std::to_string(count) + (count == 1 ? " line does not fit: " : " lines do not fit: ") +
           lines;
}

} // namespace dir5
