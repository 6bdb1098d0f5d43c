// Thousands of random edits, clicks and mode switches, with the design's invariants checked
// after each one.
#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;
using testing::well_formed;

// Drives one started design per separator through 4000 randomly picked actions, and after each one
// compares the text in its fields with the numbers in its state. Entries come from a generator
// that also yields empty and unfinished texts, so the loop validates a field when its text does
// not parse. The check uses fatal assertions, and the loop stops at the first that fails, with the
// step and action in the message.
constexpr FieldId numeric_fields[] = {FieldId::A, FieldId::A_pri, FieldId::B_pri, FieldId::handle0};

// A text as the key filter lets it through: digits and at most one separator, or nothing.
std::string random_number(std::mt19937& random, char separator) {
    // One draw of k settles the shape. 0 gives an empty text, 8 and 9 allow five integer digits
    // instead of three, and an even k adds the separator. Since both digit counts may be 0, k = 4
    // can yield a lone separator and k = 3 an empty text.
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> digit(0, 9);
    int k = kind(random);
    if (k == 0) {
        return "";
    }
    std::string text;
    int integer_digits = std::uniform_int_distribution<int>(0, k < 8 ? 3 : 5)(random);
    for (int i = 0; i < integer_digits; ++i) {
        text += static_cast<char>('0' + digit(random));
    }
    if (k % 2 == 0) {
        text += separator;
        int decimals = std::uniform_int_distribution<int>(0, 4)(random);
        for (int i = 0; i < decimals; ++i) {
            text += static_cast<char>('0' + digit(random));
        }
    }
    return text;
}

void check_invariants(const Design& design, const std::string& action) {
    const DesignState& s = design.state();
    char sep = s.decimal_separator;
    for (FieldId id : numeric_fields) {
        ASSERT_TRUE(well_formed(s.field(id).text, sep, false))
            << action << ": field " << static_cast<int>(id) << " shows " << s.field(id).text;
    }
    Decimal a = design.value(FieldId::A);
    Decimal ref_A = Decimal::from_double(s.planform.ref_A);
    // Must hold before the loop below, which scales the lengths by this size.
    ASSERT_FALSE(a.is_zero()) << action;
    for (int k = 0; k < 18; ++k) {
        FieldId id = k < 12 ? A_length_id(k) : B_length_id(k - 12);
        double rel = k < 12 ? s.bridles.A_rel[static_cast<size_t>(k)]
                            : s.bridles.B_rel[static_cast<size_t>(k - 12)];
        const std::string& shown = s.field(id).text;
        ASSERT_TRUE(well_formed(shown, sep, !s.bridles.standard())) << action << ": " << shown;
        // Every shown length is its relative length scaled to the current size.
        ASSERT_EQ(design.format(a / ref_A * Decimal::from_double(rel)), shown)
            << action << ": line " << k;
    }
}

TEST(RandomUseTest, EveryActionKeepsTheDesignWellFormed) {
    for (char separator : {'.', ','}) {
        // The character code makes the two runs differ: '.' is 46 and gives 20261268, ',' is 44
        // and gives 20261266.
        const unsigned seed = 20261222u + static_cast<unsigned>(separator);
        std::cout << "random use seed " << seed << " separator '" << separator << "'\n";
        std::mt19937 random(seed);
        StartedDesign d(separator);
        std::uniform_int_distribution<int> pick(0, 99);
        for (int step = 0; step < 4000; ++step) {
            // Outside standard bridling the guarded branches fall through to later ones: a p of 0
            // to 59 then edits a numeric field and 60 to 87 toggles a show box.
            int p = pick(random);
            std::string action;
            const BridleSet& b = d.design.state().bridles;
            if (p < 15 && b.standard()) {
                std::string text = random_number(random, separator);
                action = "A <- \"" + text + "\"";
                d.design.set_text(FieldId::A, text);
                if (!Decimal::parse(text, separator)) {
                    d.design.validate(FieldId::A);
                }
            } else if (p < 45 && b.standard()) {
                int k = std::uniform_int_distribution<int>(0, 17)(random);
                FieldId id = k < 12 ? A_length_id(k) : B_length_id(k - 12);
                std::string text = random_number(random, separator);
                action = "length " + std::to_string(k) + " <- \"" + text + "\"";
                d.design.set_text(id, text);
                // The draw comes first, so it is consumed whether or not the text parses.
                if (pick(random) < 70 || !Decimal::parse(text, separator)) {
                    d.design.validate(id);
                }
            } else if (p < 60) {
                // Starts at index 1 to leave out A, which only the first branch edits.
                FieldId id = numeric_fields[std::uniform_int_distribution<int>(1, 3)(random)];
                std::string text = random_number(random, separator);
                action = "field " + std::to_string(static_cast<int>(id)) + " <- \"" + text + "\"";
                d.design.set_text(id, text);
                if (!Decimal::parse(text, separator)) {
                    d.design.validate(id); // the focus moves on from an unfinished entry
                }
            } else if (p < 80 && b.standard()) {
                int k = std::uniform_int_distribution<int>(0, 7)(random);
                // k of 0 to 5 picks A boxes 6 to 11, and 6 and 7 pick B boxes 4 and 5.
                CheckId id = k < 6 ? Check_brake_A_id(6 + k) : Check_brake_B_id(4 + k - 6);
                action = "brake box " + std::to_string(k);
                d.design.set_check(id, 1 - d.design.state().check(id).value);
            } else if (p < 88) {
                // Relies on three consecutive CheckId values starting at Check_show_A.
                CheckId id = static_cast<CheckId>(static_cast<int>(CheckId::Check_show_A) +
                                                  std::uniform_int_distribution<int>(0, 2)(random));
                action = "toggle";
                d.design.set_check(id, 1 - d.design.state().check(id).value);
            } else if (p < 95) {
                action = "mode switch";
                d.design.select_bridling(1 - b.bridling_Option.selected);
                d.design.paint();
            } else {
                action = "plot click";
                d.design.click_plot();
            }
            check_invariants(d.design, "step " + std::to_string(step) + " " + action);
            // A failed ASSERT leaves only check_invariants, so the test itself has to return here.
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

} // namespace
} // namespace dir5
