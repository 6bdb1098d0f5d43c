// The deviation table of a trim session.
#include "model/trim_table.h"

#include <algorithm>

#include "model/cut_list.h"

namespace dir5 {
namespace {

Decimal magnitude(const Decimal& value) {
    return value.is_negative() ? Decimal::from_int(0) - value : value;
}

std::string cm(const Decimal& value) {
    return value.format(DecimalFormat::two_decimals, '.') + " cm";
}

// A side that came out long is shortened, one that came out short lengthened, by the whole
// deviation: the line goes back to the length the profile was solved for.
std::string side_suggestion(const std::string& line, const char* side, const Decimal& deviation) {
    return std::string(deviation.is_negative() ? "lengthen " : "shorten ") + line + " " + side +
           " by " + cm(magnitude(deviation));
}

} // namespace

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
    if (!(size > bands.plain)) {
        return TrimBand::plain;
    }
    return size > bands.yellow ? TrimBand::red : TrimBand::yellow;
}

TrimTable trim_table(const std::vector<DesignLine>& design, const TrimSession& session,
                     const TrimBands& bands) {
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
        const auto measured =
            std::find_if(session.lines.begin(), session.lines.end(),
                         [&](const MeasuredLine& m) { return m.line == line.line; });
        if (measured != session.lines.end()) {
            row.left = measured->left;
            row.right = measured->right;
        }
        std::vector<std::string> steps;
        if (row.left) {
            row.left_deviation = *row.left - row.design;
            row.left_band = trim_band(*row.left_deviation, bands);
            if (row.left_band != TrimBand::plain) {
                steps.push_back(side_suggestion(row.line, "left", *row.left_deviation));
            }
        }
        if (row.right) {
            row.right_deviation = *row.right - row.design;
            row.right_band = trim_band(*row.right_deviation, bands);
            if (row.right_band != TrimBand::plain) {
                steps.push_back(side_suggestion(row.line, "right", *row.right_deviation));
            }
        }
        if (row.left && row.right) {
            row.left_right = *row.left - *row.right;
            row.left_right_band = trim_band(*row.left_right, bands);
        }
        for (const std::string& step : steps) {
            row.suggestion += (row.suggestion.empty() ? "" : "; ") + step;
        }
        if (!row.suggestion.empty() && session.tension) {
            row.suggestion += " (measured at " + session.tension->plain('.') + " daN)";
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace dir5
