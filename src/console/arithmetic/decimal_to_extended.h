// DecimalToExtended: a decimal number read exactly into the 80-bit
// extended format, rounded once to the nearest value, ties to even.
//
// The value digits x 10^exponent rounds to a 64-bit significand where it is
// a normal number, and to the subnormal grid (multiples of 2^-16445) below
// 2^-16382, gradually, as the x87 unit rounds at 64-bit precision with
// underflow masked; what is less than half of 2^-16445 is a zero with the
// number's sign. A rounded magnitude beyond the largest finite value,
// (2^64 - 1) x 2^16320 (about 1.18973e4932), is an overflow: then `bits`
// holds an infinity of the number's sign and `overflow` is set.
//
// Worked example, DecimalToExtended(false, "1", -1), the value 0.1:
//   0.1 x 2^67 = 14757395258967641292.8 = 0xCCCCCCCCCCCCCCCC.CCC...
//   The fraction .8 is above one half, so the significand rounds up to
//   0xCCCCCCCCCCCCCCCD, and the value is that x 2^-67: the biased exponent
//   is 16383 - 4 = 0x3FFB (0.1 = 1.6 x 2^-4), so bits = {0xCCCCCCCCCCCCCCCD,
//   0x3FFB}. A tie: "18446744073709551617" (2^64 + 1) lies halfway between
//   2^64 and 2^64 + 2, the two neighbours with 64 significant bits; the
//   even significand wins, 0x8000000000000000, so the value is 2^64.
//
// How: where the digits fit in 64 bits (at most 19) and the power of ten
// is at most 10^27 either way, one exact 64x64->128 product (digits x 5^k,
// then x 2^k) or one 128-by-64 quotient with its remainder gives the
// rounding at once. Otherwise a 128-bit approximation from the table of
// powers of ten decides, unless the value lies within the approximation's
// error of a halfway point: then an exact comparison with BigInteger of
// the value and that halfway point decides.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/arithmetic/extended_bits.h"

struct DecimalConversion {
  ExtendedBits bits;      // the correctly rounded 80-bit value (extended_bits.h), sign included
  bool overflow = false;  // the rounded magnitude is beyond the largest finite 80-bit value
};

// The nearest 80-bit extended value to (-1)^negative x digits x 10^exponent, ties to even. `digits` holds
// 1 to 64 decimal digits read as an integer (what a 64-character token can carry); exponent is any int32.
DecimalConversion DecimalToExtended(bool negative, std::string_view digits, std::int32_t exponent);

// The same for digits already read as an integer: `value` below 10^19 (at
// most 19 digits, leading and trailing zeros included) and `exponent` from
// -27 to 0, the case of a short decimal token ("-2.5" is 25 x 10^-1). One
// 128-by-64 quotient with its remainder, or none, gives the rounding; a
// zero value is a zero of the number's sign.
DecimalConversion ShortDecimalToExtended(bool negative, std::uint64_t value, std::int32_t exponent);
