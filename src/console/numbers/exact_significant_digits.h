// The 18 significant digits of a double by exact big-integer arithmetic:
// the slow path behind the 128-bit one, for the rare product that lies too
// near a half-integer for a cut-off power of ten to decide.
//
// The same contract as SignificantDigits (digit_generator.h): the exact
// binary value rounded to 18 significant digits, to nearest, an exact tie to
// the even digit. Example: ExactSignificantDigits(0.1) is
// 100000000000000006 x 10^-18, since 0.1 is stored as
// 0.1000000000000000055511151231257827...
#pragma once

#include "console/numbers/decimal_digits.h"

// `magnitude` must be finite and non-negative.
DecimalDigits ExactSignificantDigits(double magnitude);
