// Circle intersection and arc cosine, with every arithmetic failure made explicit.
#include "model/geometry.h"

#include <cmath>
#include <limits>

#include "model/arithmetic_failure.h"

namespace dir5 {

double checked_finite(double value) {
    if (!std::isfinite(value)) {
        throw ArithmeticFailure("result beyond range");
    }
    return value;
}

double checked_divide(double numerator, double denominator) {
    if (denominator == 0) {
        throw ArithmeticFailure("division by zero");
    }
    return checked_finite(numerator / denominator);
}

double checked_sqrt(double value) {
    if (value < 0 || std::isnan(value)) {
        throw ArithmeticFailure("square root of a negative number");
    }
    return checked_finite(std::sqrt(value));
}

float to_single(double value) {
    checked_finite(value);
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        throw ArithmeticFailure("value beyond single precision");
    }
    return static_cast<float>(value);
}

CircleIntersection intersect_circles(double x1, double y1, double r1, double x2, double y2,
                                     double r2) {
    // Subtracting the two circle equations gives the common chord
    // 2x(x2 - x1) + 2y(y2 - y1) = -K; putting y from it into circle 2 leaves
    // a x^2 + 2 b x + c = 0, of which the root with the larger x lies toward the wing tip.
    double d1 = checked_sqrt(x1 * x1 + y1 * y1);
    double d2 = checked_sqrt(x2 * x2 + y2 * y2);
    double K = checked_finite((d1 * d1 + r2 * r2) - d2 * d2 - r1 * r1);
    double a = checked_finite(checked_divide((x2 - x1) * (x2 - x1), (y2 - y1) * (y2 - y1)) + 1);
    double b = -checked_finite(checked_divide(K * (x1 - x2), 2 * ((y1 - y2) * (y1 - y2))) +
                               (x2 + checked_divide((x2 - x1) * y2, y1 - y2)));
    double c = checked_finite(d2 * d2 + checked_divide(K * (-2 * y2), (y1 - y2) * 2) +
                              checked_divide(K * K, 4 * ((y1 - y2) * (y1 - y2))) - r2 * r2);
    double disc = checked_finite(b * b - c * a);
    CircleIntersection result;
    if (disc >= 0) {
        result.x = checked_divide(checked_sqrt(disc) - b, a);
        result.y = checked_divide(K + (x2 - x1) * (2 * result.x), (y1 - y2) * 2);
        result.ok = true;
    } else {
        result.x = x1;
        result.y = checked_finite(y1 - r1);
        result.ok = false;
    }
    return result;
}

double arc_cosine(double x) {
    // arctan(-x / sqrt(1 - x^2)) + 2 arctan(1): the classic form built from arctan alone,
    // undefined at |x| = 1 (division by zero) and beyond (root of a negative number).
    double root = checked_sqrt(-x * x + 1);
    return checked_finite(std::atan(checked_divide(-x, root)) + 2 * std::atan(1.0));
}

} // namespace dir5
