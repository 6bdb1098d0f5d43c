// The start-up kite at several sizes, every value written out as its field shows it.
#pragma once

#include <ostream>

namespace dir5::testing {

struct SizeRow {
    const char* name;
    // The size as it is typed or given, and as its field then shows it.
    const char* A;
    const char* shown_A;
    // B C D E F G H I K L M N T A_A B_B surface
    const char* letters[16];
    const char* A1;
    const char* B6;
    // Both primaries.
    const char* primary;
};

inline void PrintTo(const SizeRow& row, std::ostream* out) {
    *out << row.name;
}

inline constexpr SizeRow size_rows[] = {
    {.name = "reference",
     .A = "150",
     .shown_A = "150.00",
     .letters = {"75.00", "106.07", "106.07", "43.93", "150.00", "114.81", "13.05", "93.02", "3.30",
                 "15.00", "12.45", "5.40", "6.00", "12.50", "25.00", "2.72"},
     .A1 = "177.33",
     .B6 = "124.08",
     .primary = "97.83"},
    {.name = "double",
     .A = "300.00",
     .shown_A = "300.00",
     .letters = {"150.00", "212.14", "212.14", "87.86", "300.00", "229.62", "26.10", "186.04",
                 "6.60", "30.00", "24.90", "10.80", "12.00", "25.00", "50.00", "10.86"},
     .A1 = "354.66",
     .B6 = "248.16",
     .primary = "195.66"},
    // Several letters land exactly on half a hundredth: only decimal arithmetic rounds them up,
    // away from zero.
    {.name = "half",
     .A = "75",
     .shown_A = "75.00",
     .letters = {"37.50", "53.04", "53.04", "21.97", "75.00", "57.41", "6.53", "46.51", "1.65",
                 "7.50", "6.23", "2.70", "3.00", "6.25", "12.50", "0.68"},
     .A1 = "88.67",
     .B6 = "62.04",
     .primary = "48.92"},
    {.name = "tiny",
     .A = "1.00",
     .shown_A = "1.00",
     .letters = {"0.50", "0.71", "0.71", "0.29", "1.00", "0.77", "0.09", "0.62", "0.02", "0.10",
                 "0.08", "0.04", "0.04", "0.08", "0.17", "0.00"},
     .A1 = "1.18",
     .B6 = "0.83",
     .primary = "0.65"},
    // A size with more decimals is taken as its field shows it.
    {.name = "rounded size",
     .A = "299.995",
     .shown_A = "300.00",
     .letters = {"150.00", "212.14", "212.14", "87.86", "300.00", "229.62", "26.10", "186.04",
                 "6.60", "30.00", "24.90", "10.80", "12.00", "25.00", "50.00", "10.86"},
     .A1 = "354.66",
     .B6 = "248.16",
     .primary = "195.66"},
};

} // namespace dir5::testing
