// The one failure that ends a computation of the design model at the point where it occurs.
#pragma once

#include <stdexcept>
#include <string>

namespace dir5 {

// Raised by every checked operation: a text that is not a number, a division by zero, the
// square root of a negative number, a value beyond range. The operation that owns the rule
// for it (recompute, an export, a change handler) catches it once.
class ArithmeticFailure : public std::runtime_error {
public:
    explicit ArithmeticFailure(const std::string& what) : std::runtime_error(what) {}
};

} // namespace dir5
