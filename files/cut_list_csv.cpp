// Writing the cut list as CSV and as tab-separated text.
#include "files/cut_list_csv.h"

#include <string_view>
#include <utility>
#include <vector>

namespace dir5 {
namespace {

// A field quoted when it holds a delimiter, a quote or a line break; quotes doubled.
std::string quoted(const std::string& field, char delimiter) {
    if (field.find_first_of(std::string(1, delimiter) + "\"\r\n") == std::string::npos) {
        return field;
    }
    std::string out = "\"";
    for (char c : field) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

// The two bounds of a range as the table shows them: empty for no range or one that holds at
// no length, the upper one empty for a line that fits however long it grows.
// Each bound is rounded inward, so that a line cut to it fits: up to the hundredth of a cm,
// and in sixteenths of an inch up or down again.
template <typename Length>
std::pair<std::string, std::string> bounds(const std::optional<LineRange>& range,
                                           const Length& length) {
    std::pair<std::string, std::string> shown;
    if (range && range->exists) {
        shown.first =
            length(Decimal::from_double(round_up_hundredth(range->from)), SixteenthRounding::up);
        if (range->bounded()) {
            shown.second = length(Decimal::from_double(round_down_hundredth(range->to)),
                                  SixteenthRounding::down);
        }
    }
    return shown;
}

// The CSV's name of a length column: in cm the plain name, as the table has always been
// written; in another unit the unit after it, "cut_length_mm", so that a program reading the
// file cannot take inches for centimetres.
std::string length_name(const char* name, WorkshopUnit unit) {
    return unit == WorkshopUnit::cm ? name : std::string(name) + "_" + std::string(unit_name(unit));
}

// A column title for people with its unit: "cut length (in)".
std::string length_title(const char* title, WorkshopUnit unit) {
    return std::string(title) + " (" + std::string(unit_name(unit)) + ")";
}

bool is_formula_start(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@';
}

// A number as the CSV writes one: an optional sign, digits, and a decimal point with digits.
bool is_csv_number(std::string_view cell) {
    if (!cell.empty() && (cell[0] == '-' || cell[0] == '+')) {
        cell.remove_prefix(1);
    }
    const std::size_t point = cell.find('.');
    const std::string_view whole = cell.substr(0, point);
    const std::string_view part =
        point == std::string_view::npos ? std::string_view("0") : cell.substr(point + 1);
    auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digits(whole) && digits(part);
}

// A cell that begins with apostrophes and then what a spreadsheet takes for a formula: the
// CSV writes one apostrophe more, so that reading it back takes exactly one away.
bool apostrophes_before_formula(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of('\'');
    return first != std::string_view::npos && first > 0 && is_formula_start(cell[first]);
}

// The rows with `delimiter`, each ended by `end`. A CSV file (`escape`) is opened by a
// spreadsheet, which would run a formula in it; what is copied for the clipboard is pasted
// by the user, who sees it, as the window shows it.
std::string join(const std::vector<std::vector<std::string>>& rows, char delimiter, const char* end,
                 bool escape) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t k = 0; k < row.size(); ++k) {
            if (k > 0) {
                out += delimiter;
            }
            out += quoted(escape ? spreadsheet_text(row[k]) : row[k], delimiter);
        }
        out += end;
    }
    return out;
}

} // namespace

std::vector<std::vector<std::string>> cut_list_table(const CutList& list, char separator,
                                                     bool for_people, bool sixteenths) {
    std::vector<std::vector<std::string>> rows;
    const CutAllowances& a = list.allowances;
    const WorkshopUnit unit = a.unit;
    const bool fractions = sixteenths && unit == WorkshopUnit::in;
    // Every length of the table is in the list's unit, named in its header.
    auto length = [&](const Decimal& cm, SixteenthRounding rounding = SixteenthRounding::nearest) {
        return fractions ? inch_fraction(cm, rounding) : shown_length(cm, unit, separator);
    };
    if (for_people) {
        auto title = [&](const char* text) { return length_title(text, unit); };
        rows.push_back({"line", "row", "quantity", "brake", title("design length"),
                        title("fits from"), title("fits to"), title("whole kite fits from"),
                        title("whole kite fits to"), "fits", title("misfit"), "loops",
                        title("loop allowance"), title("sleeve allowance"), "line type",
                        title("stretch correction"), title("cut length"),
                        title("tolerance \u00b1")});
    } else {
        auto name = [&](const char* text) { return length_name(text, unit); };
        rows.push_back({"line", "row", "quantity", "brake", name("design_length"),
                        name("fits_from"), name("fits_to"), name("kite_fits_from"),
                        name("kite_fits_to"), "fits", "misfit_" + std::string(unit_name(unit)),
                        "loops", name("loop_allowance"), name("sleeve_allowance"), "line_type",
                        name("stretch_correction"), name("cut_length"), name("tolerance")});
    }
    for (const CutRow& r : list.rows) {
        auto [from, to] = bounds(r.range, length);
        auto [kite_from, kite_to] = bounds(r.kite_range, length);
        // A person reads what is wrong; a program reads yes or no, and the signed amount.
        std::string fits = r.fits() ? "yes" : for_people ? misfit_note(r, separator, unit) : "no";
        std::string misfit;
        if (r.misfit && r.misfit->by) {
            misfit = length(Decimal::from_double(*r.misfit->by));
        }
        rows.push_back({r.line, std::string(1, r.row), std::to_string(r.quantity),
                        r.brake ? "yes" : "no", length(r.design_length), from, to, kite_from,
                        kite_to, fits, misfit, std::to_string(r.loops), length(a.loop_allowance),
                        length(a.sleeve_allowance), r.type.name, length(r.stretch_correction),
                        length(r.cut_length), length(a.tolerance)});
    }
    for (const CutTotal& t : list.totals) {
        rows.push_back({std::string(total_label),
                        t.row != 0 ? std::string(1, t.row) : std::string(),
                        std::to_string(t.quantity), "", "", "", "", "", "", "", "", "", "", "", "",
                        "", length(t.length), ""});
    }
    return rows;
}

std::string spreadsheet_text(const std::string& cell) {
    const bool formula = !cell.empty() && is_formula_start(cell[0]) && !is_csv_number(cell);
    return formula || apostrophes_before_formula(cell) ? "'" + cell : cell;
}

std::string plain_text(const std::string& cell) {
    return apostrophes_before_formula(cell) ? cell.substr(1) : cell;
}

std::string csv_text(const std::vector<std::vector<std::string>>& rows) {
    return join(rows, ',', "\r\n", true);
}

std::string tsv_text(const std::vector<std::vector<std::string>>& rows) {
    return join(rows, '\t', "\n", false);
}

std::string cut_list_csv(const CutList& list) {
    return csv_text(cut_list_table(list, '.', false));
}

std::string cut_list_tsv(const CutList& list, char separator) {
    return tsv_text(cut_list_table(list, separator, true));
}

} // namespace dir5
