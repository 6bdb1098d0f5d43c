// The geometry helpers shared by the profile solver, the cascade pass and the scene export.
#pragma once

namespace dir5 {

// pi as the kite's geometry has always been computed: 3.1415926, not the exact value. Every
// angle of the profiles and of the scene uses it, so results must match it to the last digit.
inline constexpr double pi = 3.1415926;

struct CircleIntersection {
    double x = 0;
    double y = 0;
    bool ok = false;
};

// The meeting point of circle 1 (centre x1, y1, radius r1) and circle 2 (x2, y2, r2) with the
// larger x; when they do not meet, the point straight below centre 1 at distance r1 and
// ok = false. Centres at the same height are an arithmetic failure.
CircleIntersection intersect_circles(double x1, double y1, double r1, double x2, double y2,
                                     double r2);

// The angle in [0, pi] whose cosine is x, for -1 < x < 1; any other x is a failure.
double arc_cosine(double x);

// Double arithmetic that fails where a decimal computation would: a zero divisor, the root of
// a negative number, a result that is not finite.
double checked_divide(double numerator, double denominator);
double checked_sqrt(double value);
double checked_finite(double value);
// A double stored into single precision; a value beyond the float range is a failure.
float to_single(double value);

} // namespace dir5
