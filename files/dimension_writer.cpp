// The dimension file writer.
#include "files/dimension_writer.h"

#include <cstdio>
#include <iterator>
#include <optional>

#include "files/shown_text.h"
#include "model/arithmetic_failure.h"
#include "model/decimal.h"
#include "model/documentation.h"
#include "model/shown_numbers.h"

namespace dir5 {
namespace {

class Lines {
public:
    explicit Lines(char separator) : separator_(separator) {}

    void line(const std::string& text) {
        text_ += text;
        text_ += "\r\n";
    }
    void empty(int count) {
        for (int k = 0; k < count; ++k) {
            text_ += "\r\n";
        }
    }

    // A field's number in the file's notation; a field that shows no number writes its text
    // as it stands, so the file shows what the window showed.
    std::string field(const std::optional<Decimal>& value, const TextField& f,
                      DecimalFormat fmt = DecimalFormat::two_decimals) const {
        return value ? value->format(fmt, separator_) : f.text;
    }
    // A length of the design with two decimals. One that cannot be written so (a geometry
    // that failed leaves no number; a number beyond the 28 digits of the arithmetic) names
    // its line and its value in the failure, so the user learns which length is at fault.
    std::string number(const std::string& label, double value) const {
        try {
            return Decimal::from_double(value).format(DecimalFormat::two_decimals, separator_);
        } catch (const ArithmeticFailure&) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%.17g", value);
            throw ArithmeticFailure(label + " " + shown + " cannot be written with two decimals");
        }
    }

    // "A3 =" TAB length TAB " brake line = " TAB flag.
    void bridle(const std::string& label, const std::string& length, const CheckBox& brake) {
        line(label + " =\t" + length + "\t brake line = \t" + std::to_string(brake.value));
    }

    std::string& text() { return text_; }

private:
    char separator_;
    std::string text_;
};

} // namespace

std::string dimension_file_text(const DesignState& state) {
    const Planform& p = state.planform;
    const BridleSet& b = state.bridles;
    const ProfileSolution& s = state.solution;
    const ShownNumbers shown = shown_numbers(state);
    char separator = state.decimal_separator;
    Lines out(separator);

    out.line(dimension_file_header);
    out.empty(1);
    out.line(std::string("for detailed information refer to ") + documentation_address);
    out.empty(3);

    out.line("Reda ZevoVove dimensions (all in cm) :");
    for (size_t k = 0; k < std::size(planform_letters); ++k) {
        const PlanformLetter& letter = planform_letters[k];
        out.line(std::string(1, letter.letter) + " =\t" +
                 out.field(shown.planform[k], p.*letter.field));
    }
    out.empty(2);
    out.line("Reda ZevoVove surface : " +
             out.field(shown.surface, p.surface, DecimalFormat::surface) + " meter square");
    out.empty(2);

    out.line("Reda ZevoVove standard bridles spacing :");
    out.line("A_A spacing =\t" + out.field(shown.A_A, p.A_A));
    out.line("B_B spacing =\t" + out.field(shown.B_B, p.B_B));
    out.empty(2);

    out.line("Reda ZevoVove standard bridles dimensions :");
    for (size_t k = 0; k < 12; ++k) {
        std::string label = "A" + std::to_string(k + 1);
        out.bridle(label, out.number(label, b.A_std[k]), b.Check_brake_A[k]);
    }
    out.empty(1);
    for (size_t k = 0; k < 6; ++k) {
        std::string label = "B" + std::to_string(k + 1);
        out.bridle(label, out.number(label, b.B_std[k]), b.Check_brake_B[k]);
    }
    out.empty(2);

    out.line("Reda ZevoVove cascade bridles dimensions :");
    out.line("A primary =\t" + out.field(shown.A_pri, b.A_pri));
    // The secondary of A1 is measured to A point 2, which lies T beyond the end of line A1:
    // the file gives the line as the A1 field shows it in cascade bridling.
    std::string A1;
    try {
        A1 = cascade_A1_length(state).format(DecimalFormat::two_decimals, separator);
    } catch (const ArithmeticFailure&) {
        out.number("A secondary1", s.A.sec[0]); // names the secondary when it is at fault
        throw ArithmeticFailure("A secondary1 cannot be written: T is " + shown_value(p.T.text));
    }
    out.bridle("A secondary1", A1, b.Check_brake_A[0]);
    for (size_t k = 1; k < 12; ++k) {
        std::string label = "A secondary" + std::to_string(k + 1);
        out.bridle(label, out.number(label, s.A.sec[k]), b.Check_brake_A[k]);
    }
    out.empty(1);
    out.line("B primary =\t" + out.field(shown.B_pri, b.B_pri));
    for (size_t k = 0; k < 6; ++k) {
        std::string label = "B secondary" + std::to_string(k + 1);
        out.bridle(label, out.number(label, s.B.sec[k]), b.Check_brake_B[k]);
    }
    return std::move(out.text());
}

void write_dimension_file(const DesignState& state, std::ostream& out) {
    const std::string text = dimension_file_text(state);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace dir5
