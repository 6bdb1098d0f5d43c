// The one text form of every number in the scene file.
#pragma once

#include <string>

namespace dir5 {

// A number as the scene file writes it: a blank before a value that is zero or positive (a
// negative zero is written as zero), a minus sign before a negative one; a period as decimal
// separator whatever the user's locale; no grouping; trailing zeros and a trailing point
// dropped. The overload is chosen by how the value is held: a float gives at most 7
// significant digits, a double at most 15, an integer (an index) its digits.
//
// Exponent form ("2.2E-09", "1E+21": mantissa, E, the exponent's sign, at least two digits)
// is used when the decimal exponent of the rounded value is below -4 or at least the number
// of significant digits (7 or 15): 0.0001 is written " 0.0001" and 0.00001 " 1E-05";
// 1234567 as a float is " 1234567" and 12345678 " 1.234568E+07". Values between -1 and 1
// have a zero before the period (" 0.5").
//
// A value that is not finite cannot be written and raises ArithmeticFailure.
std::string vrml_number(float value);
std::string vrml_number(double value);
std::string vrml_number(int value);

} // namespace dir5
