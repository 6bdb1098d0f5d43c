// Writing the cut list as CSV and as tab-separated text.
#include "files/cut_list_csv.h"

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

std::string number(const Decimal& value, char separator) {
    return value.format(DecimalFormat::two_decimals, separator);
}

// The two bounds of a range as the table shows them: empty for no range or one that holds at
// no length, the upper one empty for a line that fits however long it grows.
std::pair<std::string, std::string> bounds(const std::optional<LineRange>& range, char separator) {
    std::pair<std::string, std::string> shown;
    if (range && range->exists) {
        shown.first = number(Decimal::from_double(round_up_hundredth(range->from)), separator);
        if (range->bounded()) {
            shown.second = number(Decimal::from_double(round_down_hundredth(range->to)), separator);
        }
    }
    return shown;
}

std::string join(const std::vector<std::vector<std::string>>& rows, char delimiter,
                 const char* end) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t k = 0; k < row.size(); ++k) {
            if (k > 0) {
                out += delimiter;
            }
            out += quoted(row[k], delimiter);
        }
        out += end;
    }
    return out;
}

} // namespace

std::vector<std::vector<std::string>> cut_list_table(const CutList& list, char separator,
                                                     bool for_people) {
    std::vector<std::vector<std::string>> rows;
    if (for_people) {
        rows.push_back({"line", "row", "quantity", "brake", "design length (cm)", "fits from (cm)",
                        "fits to (cm)", "whole kite fits from (cm)", "whole kite fits to (cm)",
                        "fits", "misfit (cm)", "loops", "loop allowance (cm)",
                        "sleeve allowance (cm)", "cut length (cm)", "tolerance \u00b1 (cm)"});
    } else {
        rows.push_back({"line", "row", "quantity", "brake", "design_length", "fits_from", "fits_to",
                        "kite_fits_from", "kite_fits_to", "fits", "misfit_cm", "loops",
                        "loop_allowance", "sleeve_allowance", "cut_length", "tolerance"});
    }
    const CutAllowances& a = list.allowances;
    for (const CutRow& r : list.rows) {
        auto [from, to] = bounds(r.range, separator);
        auto [kite_from, kite_to] = bounds(r.kite_range, separator);
        // A person reads what is wrong; a program reads yes or no, and the signed amount.
        std::string fits = r.fits() ? "yes" : for_people ? misfit_note(r, separator) : "no";
        std::string misfit;
        if (r.misfit && r.misfit->by) {
            misfit = number(Decimal::from_double(*r.misfit->by), separator);
        }
        rows.push_back({r.line, std::string(1, r.row), std::to_string(r.quantity),
                        r.brake ? "yes" : "no", number(r.design_length, separator), from, to,
                        kite_from, kite_to, fits, misfit, std::to_string(a.loops),
                        number(a.loop_allowance, separator), number(a.sleeve_allowance, separator),
                        number(r.cut_length, separator), number(a.tolerance, separator)});
    }
    for (const CutTotal& t : list.totals) {
        rows.push_back({std::string(total_label),
                        t.row != 0 ? std::string(1, t.row) : std::string(),
                        std::to_string(t.quantity), "", "", "", "", "", "", "", "", "", "", "",
                        number(t.length, separator), ""});
    }
    return rows;
}

std::string csv_text(const std::vector<std::vector<std::string>>& rows) {
    return join(rows, ',', "\r\n");
}

std::string tsv_text(const std::vector<std::vector<std::string>>& rows) {
    return join(rows, '\t', "\n");
}

std::string cut_list_csv(const CutList& list) { return csv_text(cut_list_table(list, '.', false)); }

std::string cut_list_tsv(const CutList& list, char separator) {
    return tsv_text(cut_list_table(list, separator, true));
}

} // namespace dir5
