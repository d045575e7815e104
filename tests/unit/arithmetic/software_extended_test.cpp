// SoftwareExtended against bit patterns worked out by hand, on every
// build: the hard cases of one rounding to 64 bits (ties, carries, the
// overflow edge, gradual underflow), of the rounding to double, of signed
// zeros, infinities and the faults. Patterns are written exponent field
// first, as 0x3FFF:8000000000000000 for 1; a unit u below is the smallest
// subnormal, 2^-16445, and an ulp the unit in the 64th bit.
#include "console/arithmetic/software_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "console/arithmetic/bit_cast.h"
#include "model/fault.h"
#include "support/case_name.h"
#include "support/extended_operation.h"

namespace {

constexpr ExtendedBits Bits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return {significand, signAndExponent};
}
constexpr ExtendedBits Negated(ExtendedBits bits) {
  return {bits.significand, static_cast<std::uint16_t>(bits.signAndExponent ^ ExtendedSignMask)};
}

constexpr std::uint64_t Top = 0x8000000000000000;  // the integer bit alone
constexpr ExtendedBits PlusZero = Bits(0x0000, 0);
constexpr ExtendedBits MinusZero = Bits(0x8000, 0);
constexpr ExtendedBits Infinity = Bits(0x7FFF, Top);
constexpr ExtendedBits One = Bits(0x3FFF, Top);
constexpr ExtendedBits Two = Bits(0x4000, Top);
constexpr ExtendedBits Half = Bits(0x3FFE, Top);
constexpr ExtendedBits OneAndAHalf = Bits(0x3FFF, 0xC000000000000000);
constexpr ExtendedBits Largest = Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
constexpr ExtendedBits SmallestNormal = Bits(0x0001, Top);                   // 2^-16382 = 2^63 u
constexpr ExtendedBits LargestSubnormal = Bits(0x0000, 0x7FFFFFFFFFFFFFFF);  // (2^63 - 1) u
constexpr ExtendedBits SmallestSubnormal = Bits(0x0000, 1);                  // u
constexpr ExtendedBits JustBelowOne = Bits(0x3FFE, 0xFFFFFFFFFFFFFFFF);      // 1 - 2^-64

std::string Describe(ExtendedBits bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", bits.signAndExponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}

// What an operation gives: the bits of its result, or the class of the
// fault it raised.
struct Outcome {
  std::optional<ExtendedBits> bits;
  std::string fault;
};

template <class Operation>
Outcome OutcomeOf(Operation operation) {
  try {
    return {operation(), ""};
  } catch (const Fault& fault) {
    return {std::nullopt, std::string(fault.className)};
  }
}

struct OperationCase {
  const char* name;
  ExtendedBits a;
  char operation;  // + - * /
  ExtendedBits b;
  ExtendedBits result;  // when `fault` is empty
  const char* fault = "";
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

class Operations : public testing::TestWithParam<OperationCase> {};

TEST_P(Operations, GiveWorkedOutBits) {
  const OperationCase& c = GetParam();
  const Outcome outcome = OutcomeOf([&] {
    return ApplyOperation(c.operation, SoftwareExtended::FromBits(c.a), SoftwareExtended::FromBits(c.b)).Bits();
  });
  if (*c.fault != '\0') {
    EXPECT_EQ(outcome.fault, c.fault) << (outcome.bits ? Describe(*outcome.bits) : "");
  } else {
    ASSERT_EQ(outcome.fault, "");
    EXPECT_EQ(Describe(*outcome.bits), Describe(c.result));
  }
}

// Ties: the exact result lies halfway between two neighbours and goes to
// the one with an even last bit; a bit further down breaks the tie.
INSTANTIATE_TEST_SUITE_P(
    Ties, Operations,
    testing::Values(
        // 1 + 2^-64: half an ulp of 1 above it; 1 is even.
        OperationCase{"OnePlusHalfUlpStaysEven", One, '+', Bits(0x3FBF, Top), One},
        // (1 + 2^-63) + 2^-64: between ...01 and ...02, to ...02.
        OperationCase{"OddPlusHalfUlpGoesUp", Bits(0x3FFF, Top | 1), '+', Bits(0x3FBF, Top), Bits(0x3FFF, Top | 2)},
        // 1 + 2^-64 (1 + 2^-63): just above the tie, the bit at 2^-127 decides.
        OperationCase{"JustAboveHalfUlpGoesUp", One, '+', Bits(0x3FBF, Top | 1), Bits(0x3FFF, Top | 1)},
        // 1 - 2^-65: half an ulp of the binade below 1, between 1 - 2^-64
        // (odd) and 1 (even).
        OperationCase{"OneMinusHalfLowerUlpGoesToOne", One, '-', Bits(0x3FBE, Top), One},
        // 1 - 1.5 x 2^-64: between 1 - 2^-64 (odd) and 1 - 2^-63 (even).
        OperationCase{"OneMinusOneAndAHalfUlpGoesDownToEven", One, '-', Bits(0x3FBF, 0xC000000000000000),
                      Bits(0x3FFE, 0xFFFFFFFFFFFFFFFE)},
        // (1 + 2^-63) x 1.5 = 1.5 + 2^-63 + 2^-64: up to 1.5 + 2^-62.
        OperationCase{"ProductTieUpToEven", Bits(0x3FFF, Top | 1), '*', OneAndAHalf, Bits(0x3FFF, 0xC000000000000002)},
        // (1 + 3 x 2^-63) x 1.5 = 1.5 + 4 x 2^-63 + 2^-64: stays at 4.
        OperationCase{"ProductTieDownToEven", Bits(0x3FFF, Top | 3), '*', OneAndAHalf,
                      Bits(0x3FFF, 0xC000000000000004)},
        // 1 / 3: 2^65 / 3 = 0xAAAAAAAAAAAAAAAA and 2/3 over, up to ...AB.
        OperationCase{"OneThirdRoundsUp", One, '/', Bits(0x4000, 0xC000000000000000), Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
        // 1 / (1 + 2^-63) = 1 - 2^-63 + 2^-126 - ...: a hair above 1 - 2^-63.
        OperationCase{"QuotientJustAboveRepresentableRoundsDown", One, '/', Bits(0x3FFF, Top | 1),
                      Bits(0x3FFE, 0xFFFFFFFFFFFFFFFE)},
        // 2 / 3 = 0xAAAA...AA,AA..: the rest 2/3 of an ulp, up.
        OperationCase{"TwoThirdsRoundsUp", Two, '/', Bits(0x4000, 0xC000000000000000),
                      Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB)}),
    CaseName());

// A rounding that carries out of the 64 bits moves into the exponent.
INSTANTIATE_TEST_SUITE_P(
    Carries, Operations,
    testing::Values(
        // (2 - 2^-63) + 2^-64: the tie goes up from the odd all-ones to 2.
        OperationCase{"AllOnesPlusHalfUlpIsTwo", Bits(0x3FFF, 0xFFFFFFFFFFFFFFFF), '+', Bits(0x3FBF, Top), Two},
        // (2 - 2^-63) x (1 + 2^-63) = 2 + 2^-63 - 2^-126: already in the
        // binade of 2, where half an ulp is 2^-63; just below it, down to 2.
        OperationCase{"ProductCrossesIntoTheNextBinade", Bits(0x3FFF, 0xFFFFFFFFFFFFFFFF), '*', Bits(0x3FFF, Top | 1),
                      Two},
        // (2 - 2^-63)^2 = 4 - 2^-61 + 2^-126: down to 4 - 2^-61.
        OperationCase{"AllOnesSquared", Bits(0x3FFF, 0xFFFFFFFFFFFFFFFF), '*', Bits(0x3FFF, 0xFFFFFFFFFFFFFFFF),
                      Bits(0x4000, 0xFFFFFFFFFFFFFFFE)},
        // 2 - 2^-63 - (-(2^-64)): the same tie, by subtracting a negative.
        OperationCase{"SubtractingANegativeCarries", Bits(0x3FFF, 0xFFFFFFFFFFFFFFFF), '-', Bits(0xBFBF, Top), Two}),
    CaseName());

// A subtrahend aligned below the other operand keeps bits past its 64, and
// the subtraction borrows from them.
INSTANTIATE_TEST_SUITE_P(Borrows, Operations,
                         testing::Values(
                             // 2 - (1 + 2^-63): the last bit of 1 + 2^-63 lands past the 64 bits
                             // of 2; exactly 1 - 2^-63.
                             OperationCase{"TwoMinusOnePlusUlpBorrowsFromTheLastBit", Two, '-', Bits(0x3FFF, Top | 1),
                                           Bits(0x3FFE, 0xFFFFFFFFFFFFFFFE)},
                             // 1 - (1 - 2^-64): the borrow leaves only the last bit, 2^-64.
                             OperationCase{"OneMinusJustBelowOneLeavesTheLastBit", One, '-', JustBelowOne,
                                           Bits(0x3FBF, Top)}),
                         CaseName());

// The largest finite value is (2^64 - 1) x 2^16320; its ulp is 2^16320.
INSTANTIATE_TEST_SUITE_P(
    OverflowEdge, Operations,
    testing::Values(
        OperationCase{"LargestTimesOne", Largest, '*', One, Largest},
        // + 2^16318, a quarter ulp: down to the largest.
        OperationCase{"LargestPlusQuarterUlp", Largest, '+', Bits(0x7FBD, Top), Largest},
        // + 2^16319, half an ulp: the tie goes up, to 2^16384.
        OperationCase{"LargestPlusHalfUlpOverflows", Largest, '+', Bits(0x7FBE, Top), {}, "EOverflow"},
        OperationCase{"NegativeLargestMinusLargestOverflows", Negated(Largest), '-', Largest, {}, "EOverflow"},
        OperationCase{"LargestTimesTwoOverflows", Largest, '*', Two, {}, "EOverflow"},
        // x (1 - 2^-64) = largest - ulp + 2^-64 ulp: one ulp down.
        OperationCase{"LargestTimesJustBelowOne", Largest, '*', JustBelowOne, Bits(0x7FFE, 0xFFFFFFFFFFFFFFFE)},
        OperationCase{"LargestOverAHalfOverflows", Largest, '/', Half, {}, "EOverflow"},
        OperationCase{"OneOverSmallestSubnormalOverflows", One, '/', SmallestSubnormal, {}, "EOverflow"},
        // 2^16383 / (1 - 2^-64) = 2^16383 (1 + 2^-64 + 2^-128 ...):
        // above half an ulp, up to 2^16383 + one ulp.
        OperationCase{"QuotientJustInRange", Bits(0x7FFE, Top), '/', JustBelowOne, Bits(0x7FFE, Top | 1)}),
    CaseName());

// Below 2^-16382 the results keep the unit u: rounded once, at the
// precision left, never first to 64 bits and then again.
INSTANTIATE_TEST_SUITE_P(
    Subnormals, Operations,
    testing::Values(
        OperationCase{"SmallestNormalMinusUnit", SmallestNormal, '-', SmallestSubnormal, LargestSubnormal},
        OperationCase{"LargestSubnormalPlusUnitIsNormal", LargestSubnormal, '+', SmallestSubnormal, SmallestNormal},
        OperationCase{"TwoNormalsDifferByOneUnit", Bits(0x0001, Top | 1), '-', SmallestNormal, SmallestSubnormal},
        OperationCase{"SmallestNormalHalved", SmallestNormal, '/', Two, Bits(0x0000, 0x4000000000000000)},
        OperationCase{"LargestSubnormalDoubled", LargestSubnormal, '*', Two, Bits(0x0001, 0xFFFFFFFFFFFFFFFE)},
        // (2^63 + 1) u x 0.5 = (2^62 + 0.5) u: a tie, to the even 2^62 u.
        OperationCase{"HalvedTieDownToEven", Bits(0x0001, Top | 1), '*', Half, Bits(0x0000, 0x4000000000000000)},
        // (2^63 + 3) u x 0.5 = (2^62 + 1.5) u: up to 2^62 + 2.
        OperationCase{"HalvedTieUpToEven", Bits(0x0001, Top | 3), '*', Half, Bits(0x0000, 0x4000000000000002)},
        // (2^64 - 1) u x (2^63 + 6) 2^-65 = (2^62 + 2.75 - 6 x 2^-65) u:
        // to 2^62 + 3. Rounded first to 64 bits (half units) it would be
        // 2^62 + 2.5, and then the tie would give 2^62 + 2.
        OperationCase{"ProductRoundedOnceAtSubnormalPrecision", Bits(0x0001, 0xFFFFFFFFFFFFFFFF), '*',
                      Bits(0x3FFD, Top | 6), Bits(0x0000, 0x4000000000000003)},
        // 2^63 u x (1 - 2^-64) = (2^63 - 0.5) u: the tie goes up to the
        // smallest normal, exponent field 1.
        OperationCase{"RoundsUpIntoTheSmallestNormal", SmallestNormal, '*', JustBelowOne, SmallestNormal},
        // 2^63 u / (1 + 2^-63) = (2^63 - 1 + 2^-63 - ...) u.
        OperationCase{"QuotientJustBelowTheNormals", SmallestNormal, '/', Bits(0x3FFF, Top | 1), LargestSubnormal},
        OperationCase{"UnitTimesThreeQuartersIsUnit", SmallestSubnormal, '*', Bits(0x3FFE, 0xC000000000000000),
                      SmallestSubnormal},
        OperationCase{"ThreeUnitsHalvedGoUpToTwo", Bits(0x0000, 3), '/', Two, Bits(0x0000, 2)},
        OperationCase{"FiveUnitsHalvedGoDownToTwo", Bits(0x0000, 5), '/', Two, Bits(0x0000, 2)},
        // u / 2: a tie between 0 and u; zero is even.
        OperationCase{"HalfAUnitIsZero", SmallestSubnormal, '/', Two, PlusZero},
        OperationCase{"NegativeHalfAUnitIsMinusZero", Negated(SmallestSubnormal), '*', Half, MinusZero},
        OperationCase{"UnitSquaredIsZero", SmallestSubnormal, '*', SmallestSubnormal, PlusZero},
        OperationCase{"UnitOverLargestIsMinusZero", SmallestSubnormal, '/', Negated(Largest), MinusZero},
        OperationCase{"SubnormalOverSubnormal", Bits(0x0000, 6), '/', Bits(0x0000, 3), Two},
        // 2^-16445 x 2^16000 = 2^-445, a normal number again.
        OperationCase{"UnitTimesBigPowerOfTwo", SmallestSubnormal, '*', Bits(0x3FFF + 16000, Top),
                      Bits(0x3FFF - 445, Top)}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    SignedZeros, Operations,
    testing::Values(OperationCase{"PlusZeroPlusMinusZero", PlusZero, '+', MinusZero, PlusZero},
                    OperationCase{"MinusZeroPlusMinusZero", MinusZero, '+', MinusZero, MinusZero},
                    OperationCase{"MinusZeroPlusPlusZero", MinusZero, '+', PlusZero, PlusZero},
                    OperationCase{"MinusZeroMinusPlusZero", MinusZero, '-', PlusZero, MinusZero},
                    OperationCase{"PlusZeroMinusPlusZero", PlusZero, '-', PlusZero, PlusZero},
                    OperationCase{"OneMinusOne", One, '-', One, PlusZero},
                    OperationCase{"MinusOnePlusOne", Negated(One), '+', One, PlusZero},
                    OperationCase{"SubnormalMinusItself", Negated(LargestSubnormal), '-', Negated(LargestSubnormal),
                                  PlusZero},
                    OperationCase{"ZeroPlusSubnormalIsUnchanged", MinusZero, '+', SmallestSubnormal, SmallestSubnormal},
                    OperationCase{"ZeroTimesMinusOne", PlusZero, '*', Negated(One), MinusZero},
                    OperationCase{"MinusZeroTimesMinusZero", MinusZero, '*', MinusZero, PlusZero},
                    OperationCase{"MinusZeroOverOne", MinusZero, '/', One, MinusZero},
                    OperationCase{"ZeroOverMinusInfinity", PlusZero, '/', Negated(Infinity), MinusZero},
                    OperationCase{"MinusOneOverInfinity", Negated(One), '/', Infinity, MinusZero}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Infinities, Operations,
    testing::Values(OperationCase{"InfinityPlusLargest", Infinity, '+', Largest, Infinity},
                    OperationCase{"LargestMinusInfinity", Largest, '-', Infinity, Negated(Infinity)},
                    OperationCase{"InfinityPlusInfinity", Infinity, '+', Infinity, Infinity},
                    OperationCase{"MinusInfinityMinusInfinity", Negated(Infinity), '-', Infinity, Negated(Infinity)},
                    OperationCase{"InfinityTimesMinusSubnormal", Infinity, '*', Negated(SmallestSubnormal),
                                  Negated(Infinity)},
                    OperationCase{"InfinityTimesInfinity", Negated(Infinity), '*', Negated(Infinity), Infinity},
                    OperationCase{"InfinityOverTwo", Infinity, '/', Two, Infinity},
                    OperationCase{"TwoOverInfinity", Two, '/', Infinity, PlusZero},
                    // inf / 0 is an exact infinity, not a division by zero.
                    OperationCase{"InfinityOverZero", Infinity, '/', PlusZero, Infinity},
                    OperationCase{"InfinityOverMinusZero", Infinity, '/', MinusZero, Negated(Infinity)},
                    OperationCase{"MinusInfinityOverZero", Negated(Infinity), '/', PlusZero, Negated(Infinity)}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Faults, Operations,
    testing::Values(OperationCase{"InfinityMinusInfinity", Infinity, '-', Infinity, {}, "EInvalidOp"},
                    OperationCase{"InfinityPlusMinusInfinity", Infinity, '+', Negated(Infinity), {}, "EInvalidOp"},
                    OperationCase{"ZeroTimesInfinity", PlusZero, '*', Infinity, {}, "EInvalidOp"},
                    OperationCase{"InfinityTimesMinusZero", Infinity, '*', MinusZero, {}, "EInvalidOp"},
                    OperationCase{"ZeroOverZero", PlusZero, '/', PlusZero, {}, "EInvalidOp"},
                    OperationCase{"MinusZeroOverZero", MinusZero, '/', PlusZero, {}, "EInvalidOp"},
                    OperationCase{"InfinityOverInfinity", Infinity, '/', Infinity, {}, "EInvalidOp"},
                    OperationCase{"MinusInfinityOverInfinity", Negated(Infinity), '/', Infinity, {}, "EInvalidOp"},
                    OperationCase{"OneOverZero", One, '/', PlusZero, {}, "EZeroDivide"},
                    OperationCase{"SubnormalOverMinusZero", SmallestSubnormal, '/', MinusZero, {}, "EZeroDivide"}),
    CaseName());

// Rounding to double: 53 bits, the 11 below go; at the double subnormals
// (below 2^-1022) more go, down to the unit 2^-1074. The extended exponent
// of 2^k is 0x3FFF + k, so 2^-1022 is 0x3C01 and 2^-1074 is 0x3BCD.
struct ToDoubleCase {
  const char* name;
  ExtendedBits value;
  std::uint64_t doubleBits;  // when `fault` is empty
  const char* fault = "";
};

void PrintTo(const ToDoubleCase& c, std::ostream* os) { *os << c.name; }

class ToDouble : public testing::TestWithParam<ToDoubleCase> {};

TEST_P(ToDouble, RoundsOnceToTheWorkedOutDouble) {
  const ToDoubleCase& c = GetParam();
  try {
    const double stored = SoftwareExtended::FromBits(c.value).ToDouble();
    ASSERT_STREQ(c.fault, "");
    EXPECT_EQ(BitCast<std::uint64_t>(stored), c.doubleBits) << std::hex << BitCast<std::uint64_t>(stored);
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.className, c.fault);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToDouble,
    testing::Values(
        // 0xAAAAAAAAAAAAAAAB: the 11 bits dropped are 0x2AB, below the half.
        ToDoubleCase{"OneThird", Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), 0x3FD5555555555555},
        // 1 + 2^-53: half a double ulp, to the even 1.
        ToDoubleCase{"TieToEvenDown", Bits(0x3FFF, 0x8000000000000400), 0x3FF0000000000000},
        // 1 + 3 x 2^-53: between 1 + 2^-52 (odd) and 1 + 2^-51.
        ToDoubleCase{"TieToEvenUp", Bits(0x3FFF, 0x8000000000000C00), 0x3FF0000000000002},
        ToDoubleCase{"JustAboveTheTie", Bits(0x3FFF, 0x8000000000000401), 0x3FF0000000000001},
        ToDoubleCase{"JustBelowTheTie", Bits(0x3FFF, 0x80000000000003FF), 0x3FF0000000000000},
        // 2 - 2^-53 and 2 - 2^-64: up into the exponent, 2.
        ToDoubleCase{"CarryIntoTheExponent", Bits(0x3FFF, 0xFFFFFFFFFFFFFC00), 0x4000000000000000},
        ToDoubleCase{"AllOnesCarry", Bits(0x3FFF, 0xFFFFFFFFFFFFFFFF), 0x4000000000000000},
        ToDoubleCase{"LargestDouble", Bits(0x43FE, 0xFFFFFFFFFFFFF800), 0x7FEFFFFFFFFFFFFF},
        ToDoubleCase{"JustBelowTheDoubleOverflowTie", Bits(0x43FE, 0xFFFFFFFFFFFFFBFF), 0x7FEFFFFFFFFFFFFF},
        // DBL_MAX + 2^970, half its ulp: the tie goes up, to 2^1024.
        ToDoubleCase{"DoubleOverflowTie", Bits(0x43FE, 0xFFFFFFFFFFFFFC00), 0, "EOverflow"},
        ToDoubleCase{"TwoToThe1024", Bits(0x43FF, Top), 0, "EOverflow"},
        ToDoubleCase{"NegativeLargestExtended", Negated(Largest), 0, "EOverflow"},
        ToDoubleCase{"Infinity", Infinity, 0x7FF0000000000000},
        ToDoubleCase{"MinusInfinity", Negated(Infinity), 0xFFF0000000000000},
        ToDoubleCase{"MinusZero", MinusZero, 0x8000000000000000},
        ToDoubleCase{"SmallestDoubleNormal", Bits(0x3C01, Top), 0x0010000000000000},
        ToDoubleCase{"HalfTheSmallestDoubleNormal", Bits(0x3C00, Top), 0x0008000000000000},
        // 2^-1022 (1 - 2^-53) = (2^52 - 0.5) units: the tie goes up to 2^52
        // units, the smallest normal.
        ToDoubleCase{"SubnormalRoundsUpToTheNormals", Bits(0x3C00, 0xFFFFFFFFFFFFF800), 0x0010000000000000},
        ToDoubleCase{"LargestDoubleSubnormal", Bits(0x3C00, 0xFFFFFFFFFFFFF7FF), 0x000FFFFFFFFFFFFF},
        ToDoubleCase{"SmallestDoubleSubnormal", Bits(0x3BCD, Top), 0x0000000000000001},
        // 2^-1075, half the unit: to zero, the even neighbour.
        ToDoubleCase{"HalfTheUnitIsZero", Bits(0x3BCC, Top), 0x0000000000000000},
        ToDoubleCase{"MinusHalfTheUnitIsMinusZero", Bits(0xBBCC, Top), 0x8000000000000000},
        ToDoubleCase{"JustAboveHalfTheUnit", Bits(0x3BCC, Top | 1), 0x0000000000000001},
        ToDoubleCase{"AQuarterOfTheUnitIsZero", Bits(0x3BCB, 0xFFFFFFFFFFFFFFFF), 0x0000000000000000},
        // 1.5 and 2.5 units: both to 2 units.
        ToDoubleCase{"OneAndAHalfUnits", Bits(0x3BCD, 0xC000000000000000), 0x0000000000000002},
        ToDoubleCase{"TwoAndAHalfUnits", Bits(0x3BCE, 0xA000000000000000), 0x0000000000000002},
        // (1.5 - 2^-63) units: one rounding gives 1 unit; a rounding to 53
        // bits first would make it 1.5 and then 2.
        ToDoubleCase{"SubnormalRoundedOnce", Bits(0x3BCD, 0xBFFFFFFFFFFFFFFF), 0x0000000000000001},
        ToDoubleCase{"ExtendedSubnormalIsZero", LargestSubnormal, 0x0000000000000000},
        ToDoubleCase{"NegativeExtendedSmallestNormalIsMinusZero", Negated(SmallestNormal), 0x8000000000000000}),
    CaseName());

TEST(FromDouble, IsExact) {
  struct Case {
    double value;
    ExtendedBits bits;
  };
  const Case cases[] = {
      {1.0, One},
      {-2.0, Bits(0xC000, Top)},
      {0.1, Bits(0x3FFB, 0xCCCCCCCCCCCCD000)},  // 0x3FB999999999999A
      {DBL_MAX, Bits(0x43FE, 0xFFFFFFFFFFFFF800)},
      {DBL_MIN, Bits(0x3C01, Top)},
      {-DBL_TRUE_MIN, Bits(0xBBCD, Top)},
      // The largest double subnormal, (2^52 - 1) x 2^-1074, is normal here.
      {BitCast<double>(std::uint64_t{0x000FFFFFFFFFFFFF}), Bits(0x3C00, 0xFFFFFFFFFFFFF000)},
      {BitCast<double>(std::uint64_t{0x0000000000000003}), Bits(0x3BCE, 0xC000000000000000)},
      {-0.0, MinusZero},
      {BitCast<double>(std::uint64_t{0xFFF0000000000000}), Negated(Infinity)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(SoftwareExtended(c.value).Bits()), Describe(c.bits)) << c.value;
    EXPECT_EQ(BitCast<std::uint64_t>(SoftwareExtended(c.value).ToDouble()), BitCast<std::uint64_t>(c.value));
  }
}

// Values in ascending order; entries in one group are equal.
TEST(Comparisons, FollowTheOrderOfTheValues) {
  const std::vector<std::vector<ExtendedBits>> ascending = {
      {Negated(Infinity)},
      {Negated(Largest)},
      {Negated(One)},
      {Negated(SmallestNormal)},
      {Negated(LargestSubnormal)},
      {Negated(SmallestSubnormal)},
      {MinusZero, PlusZero},
      {SmallestSubnormal},
      {Bits(0x0000, 2)},
      {LargestSubnormal},
      {SmallestNormal},
      {Bits(0x0001, Top | 1)},
      {JustBelowOne},
      {One},
      {Bits(0x3FFF, Top | 1)},
      {Largest},
      {Infinity},
  };
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      for (const ExtendedBits x : ascending[i]) {
        for (const ExtendedBits y : ascending[j]) {
          const SoftwareExtended a = SoftwareExtended::FromBits(x);
          const SoftwareExtended b = SoftwareExtended::FromBits(y);
          SCOPED_TRACE(Describe(x) + " against " + Describe(y));
          EXPECT_EQ(a < b, i < j);
          EXPECT_EQ(a > b, i > j);
          EXPECT_EQ(a <= b, i <= j);
          EXPECT_EQ(a >= b, i >= j);
          EXPECT_EQ(a == b, i == j);
        }
      }
    }
  }
}

TEST(SignAndClass, NegationAbsAndTheQueries) {
  const SoftwareExtended minusZero = -SoftwareExtended::Zero(false);
  EXPECT_EQ(Describe(minusZero.Bits()), Describe(MinusZero));
  EXPECT_EQ(Describe(Abs(minusZero).Bits()), Describe(PlusZero));
  EXPECT_EQ(Describe(Abs(SoftwareExtended::Infinity(true)).Bits()), Describe(Infinity));
  EXPECT_EQ(Describe((-SoftwareExtended::FromBits(LargestSubnormal)).Bits()), Describe(Negated(LargestSubnormal)));
  EXPECT_TRUE(minusZero.SignBit());
  EXPECT_TRUE(SoftwareExtended::Infinity(true).IsInfinite());
  EXPECT_FALSE(SoftwareExtended::Infinity(false).IsFinite());
  EXPECT_TRUE(SoftwareExtended::FromBits(Largest).IsFinite());
  EXPECT_FALSE(SoftwareExtended::FromBits(Largest).IsInfinite());
}

// The step of a sweep's sum, sum - a x b with the product and the
// difference each rounded to 64 bits and the result to 53: its fast path,
// its edges and the cases it declines, each against a worked-out double and
// against the same step made operation by operation.
struct SubtractProductCase {
  const char* name;
  double sum;
  double a;
  double b;
  double expected;  // when `fault` is empty
  const char* fault = "";
};

void PrintTo(const SubtractProductCase& c, std::ostream* os) { *os << c.name; }

class SubtractProduct : public testing::TestWithParam<SubtractProductCase> {};

constexpr double DoubleInfinity = std::numeric_limits<double>::infinity();

// The stored double's bits, or the class of the fault.
std::string DoubleBitsText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(BitCast<std::uint64_t>(value)));
  return text;
}

// The text StoredOrFault gives for a worked-out double, or for a fault.
std::string ExpectedStored(double expected, const char* fault) {
  return fault[0] != 0 ? std::string(fault) : DoubleBitsText(expected);
}

template <class Step>
std::string StoredOrFault(Step step) {
  try {
    return DoubleBitsText(step());
  } catch (const Fault& fault) {
    return std::string(fault.className);
  }
}

TEST_P(SubtractProduct, GivesTheWorkedOutDoubleAsTheOperationsDo) {
  const SubtractProductCase& c = GetParam();
  const std::string expected = ExpectedStored(c.expected, c.fault);
  const std::string atOnce = StoredOrFault([&] { return SoftwareExtended::SubtractProduct(c.sum, c.a, c.b); });
  const std::string prepared = StoredOrFault([&] {
    return SoftwareExtended::SubtractProduct(c.sum, SoftwareExtended::FactorOf(c.a), SoftwareExtended::FactorOf(c.b));
  });
  const std::string stepByStep = StoredOrFault(
      [&] { return (SoftwareExtended(c.sum) - SoftwareExtended(c.a) * SoftwareExtended(c.b)).ToDouble(); });
  EXPECT_EQ(atOnce, expected);
  EXPECT_EQ(prepared, expected);
  EXPECT_EQ(stepByStep, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SubtractProduct,
    testing::Values(
        // 6 - 2 x 3 and -6 - (-2) x 3 cancel exactly: +0 both.
        SubtractProductCase{"ExactCancellationIsPlusZero", 6, 2, 3, 0.0},
        SubtractProductCase{"NegativeCancellationIsPlusZero", -6, -2, 3, 0.0},
        // -1.5 - 1 x 1.5: the magnitudes add, with a carry, to -3.
        SubtractProductCase{"SameSignsCarry", -1.5, 1, 1.5, -3.0},
        // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64, a tie at the 64th bit that goes
        // to the even 1 + 2^-31: the sum 1 + 2^-31 then cancels to +0.
        SubtractProductCase{"ProductTieToEvenDown", 1 + 0x1p-31, 1 + 0x1p-32, 1 + 0x1p-32, 0.0},
        // (1 + 2^-32)(1 + 3 x 2^-32) = 1 + 2^-30 + 3 x 2^-64: 1.5 units of
        // the 64th bit past 1 + 2^-30, odd, so up to 1 + 2^-30 + 2^-62.
        SubtractProductCase{"ProductTieToEvenUp", 1 + 0x1p-30, 1 + 0x1p-32, 1 + 0x3p-32, -0x1p-62},
        // 1 + (1 + 2^-12) 2^-53 = 1 + 2^-53 + 2^-65: to 64 bits 1 + 2^-53,
        // which is half a double ulp and goes to the even 1; one rounding of
        // the exact value would give 1 + 2^-52.
        SubtractProductCase{"RoundedTwiceToTheEvenDouble", 1, -(1 + 0x1p-12) * 0x1p-54, 2, 1.0},
        // 1 + 2^-52 + 2^-53 - 2^-65: up to 1 + 2^-52 + 2^-53 at 64 bits, a
        // tie above the odd 1 + 2^-52 that goes up to 1 + 2^-51; one rounding
        // (or a cut at 64 bits) would leave 1 + 2^-52.
        SubtractProductCase{"RoundedUpThenTieToEven", 1 + 0x1p-52, -(1 - 0x1p-12) * 0x1p-54, 2, 1 + 0x1p-51},
        // 1 + 3 x 2^-53: a tie above the odd 1 + 2^-52, up to 1 + 2^-51.
        SubtractProductCase{"DoubleTieToEvenUp", 1, -0x3p-53, 1, 1 + 0x1p-51},
        // 1 - (1 - 2^-32)(1 + 2^-32) = 2^-64: a cancellation that leaves
        // fewer than 64 bits in the aligned words; declined, and exact.
        SubtractProductCase{"CancellationBelowSixtyFourBits", 1, 1 - 0x1p-32, 1 + 0x1p-32, 0x1p-64},
        // 1 - 1.5 x 2^-70: 70 binades apart, declined; below half the 64th
        // bit of a value just below 1, so 1.
        SubtractProductCase{"TermSixtyFourBinadesBelow", 1, 0x1p-70, 1.5, 1.0},
        // 2^-1022 - 1.5 x 2^-1023 = 2^-1024, a double subnormal: declined.
        SubtractProductCase{"SubnormalResult", 0x1p-1022, 0x1p-1023, 1.5, 0x1p-1024},
        // 2^-1074 + 2^-1075: 1.5 units of the double subnormals, to the even 2.
        SubtractProductCase{"SubnormalOperands", 0x1p-1074, -0x1p-1074, 0.5, 0x1p-1073},
        // -DBL_MAX - DBL_MAX: beyond the double range when stored.
        SubtractProductCase{"OverflowWhenStored", -DBL_MAX, DBL_MAX, 1, 0, "EOverflow"},
        SubtractProductCase{"ZeroFactor", 5, 3, 0.0, 5}, SubtractProductCase{"ZeroSum", 0.0, 2, 3, -6},
        // A zero product leaves a sum that is not zero as it is, a
        // subnormal or an infinite one too.
        SubtractProductCase{"ZeroFactorFirst", -5, -0.0, 3, -5},
        SubtractProductCase{"ZeroFactorSubnormalSum", 0x1p-1074, 3, -0.0, 0x1p-1074},
        SubtractProductCase{"ZeroFactorInfiniteSum", -DoubleInfinity, 0.0, 3, -DoubleInfinity},
        // 2^-1022 - 2^-1022 x 1: the sum cancels to +0 at the smallest
        // normal double.
        SubtractProductCase{"CancellationAtTheSmallestNormal", 0x1p-1022, 0x1p-1022, 1, 0.0},
        // -0 - (+0) is -0 + -0: -0.
        SubtractProductCase{"MinusZeroLessZero", -0.0, 0.0, 1, -0.0},
        // -0 - (-0) is -0 + +0: +0.
        SubtractProductCase{"MinusZeroLessMinusZero", -0.0, -0.0, 1, 0.0},
        SubtractProductCase{"InfiniteFactor", 1, DoubleInfinity, 2, -DoubleInfinity},
        SubtractProductCase{"InfinityLessInfinity", DoubleInfinity, DoubleInfinity, 1, 0, "EInvalidOp"},
        SubtractProductCase{"ZeroTimesInfinity", 1, DoubleInfinity, 0.0, 0, "EInvalidOp"}),
    CaseName());

// The relaxation, (factor x estimate + (1 - factor) x current).ToDouble()
// with the factor's constants prepared: its fast path and the cases it
// declines, each against a worked-out double and against the operations
// made one by one. The factor 0.5 (weight 0.5) makes the sum half of
// estimate + current, exactly, for the ties of the sum.
struct RelaxationCase {
  const char* name;
  double factor;
  double estimate;
  double current;
  double expected;  // when `fault` is empty
  const char* fault = "";
};

void PrintTo(const RelaxationCase& c, std::ostream* os) { *os << c.name; }

class Relaxed : public testing::TestWithParam<RelaxationCase> {};

TEST_P(Relaxed, GivesTheWorkedOutDoubleAsTheOperationsDo) {
  const RelaxationCase& c = GetParam();
  const std::string expected = ExpectedStored(c.expected, c.fault);
  const std::string prepared = StoredOrFault([&] {
    return SoftwareExtended::Relaxed(SoftwareExtended::RelaxationOf(c.factor), c.estimate,
                                     SoftwareExtended::FactorOf(c.current));
  });
  const std::string operations = StoredOrFault([&] {
    const SoftwareExtended factor(c.factor);
    return (factor * SoftwareExtended(c.estimate) + (SoftwareExtended(1.0) - factor) * SoftwareExtended(c.current))
        .ToDouble();
  });
  EXPECT_EQ(prepared, expected);
  EXPECT_EQ(operations, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Relaxed,
    testing::Values(
        // 1.5 x 2 - 0.5 x 1.
        RelaxationCase{"Plain", 1.5, 2, 1, 2.5},
        // The factor 1: a zero weight, the estimate itself.
        RelaxationCase{"FactorOne", 1, 3, 7, 3},
        // 0 x inf is the invalid operation, even with the factor 1.
        RelaxationCase{"FactorOneInfiniteCurrent", 1, 3, DoubleInfinity, 0, "EInvalidOp"},
        // The first sweep's current value, zero of either sign.
        RelaxationCase{"ZeroCurrent", 1.5, 2, 0.0, 3}, RelaxationCase{"MinusZeroCurrent", 1.5, -2, -0.0, -3},
        RelaxationCase{"SubnormalCurrent", 1.5, 1, 0x1p-1074, 1.5}, RelaxationCase{"ZeroEstimate", 1.5, 0.0, 2, -1},
        // +0 + +0 and -0 + -0: the signs of exact zeros.
        RelaxationCase{"ZerosArePlusZero", 0.5, 0.0, 0.0, 0.0},
        RelaxationCase{"MinusZerosAreMinusZero", 0.5, -0.0, -0.0, -0.0},
        // 1.5 x 1 - 0.5 x 3 cancels exactly: +0.
        RelaxationCase{"ExactCancellationIsPlusZero", 1.5, 1, 3, 0.0},
        // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64 is a tie at the 64th bit, to the
        // even 1 + 2^-31, which the weight's -2^-32 x (2^32 + 2) cancels.
        RelaxationCase{"ProductTieToEvenDown", 1 + 0x1p-32, 1 + 0x1p-32, 0x1p32 + 2, 0.0},
        // (1 + 2^-32)(1 + 3 x 2^-32) = 1 + 2^-30 + 3 x 2^-64: up to
        // 1 + 2^-30 + 2^-62, and 2^-62 is left.
        RelaxationCase{"ProductTieToEvenUp", 1 + 0x1p-32, 1 + 0x3p-32, 0x1p32 + 4, 0x1p-62},
        // 1 + 2^-53 + 2^-65: to 64 bits 1 + 2^-53, a tie of the double that
        // goes to the even 1; one rounding would give 1 + 2^-52.
        RelaxationCase{"SumRoundedTwiceToTheEvenDouble", 0.5, 2, 0x1p-52 + 0x1p-64, 1.0},
        // 1 + 2^-52 + 2^-53 - 2^-65: up to the tie 1 + 2^-52 + 2^-53 at 64
        // bits, and on up to 1 + 2^-51.
        RelaxationCase{"SumRoundedUpThenTieToEven", 0.5, 2 + 0x1p-51, 0x1p-52 - 0x1p-64, 1 + 0x1p-51},
        RelaxationCase{"DoubleTieToEvenDown", 0.5, 2, 0x1p-52, 1.0},
        RelaxationCase{"DoubleTieToEvenUp", 0.5, 2, 0x3p-52, 1 + 0x1p-51},
        // 2^-1022 - (2^-1022 - 2^-1073): a double subnormal.
        RelaxationCase{"SubnormalResult", 0.5, 0x1p-1021, -(0x1p-1021 - 0x1p-1072), 0x1p-1073},
        // 1.5 DBL_MAX + 0.5 DBL_MAX: beyond the double range when stored.
        RelaxationCase{"OverflowWhenStored", 1.5, DBL_MAX, -DBL_MAX, 0, "EOverflow"},
        RelaxationCase{"InfiniteEstimate", 1.5, DoubleInfinity, 1, DoubleInfinity},
        RelaxationCase{"InfiniteCurrent", 1.5, 1, DoubleInfinity, -DoubleInfinity},
        RelaxationCase{"InfinityLessInfinity", 1.5, DoubleInfinity, DoubleInfinity, 0, "EInvalidOp"}),
    CaseName());

// The change of an unknown, Abs(a - b) with a 64-bit mantissa, against
// worked-out bits and against the operations made one by one.
TEST(AbsoluteDifference, GivesTheWorkedOutBitsAsTheOperationsDo) {
  struct DifferenceCase {
    double a;
    double b;
    ExtendedBits expected;
    const char* fault = "";
  };
  const DifferenceCase cases[] = {
      {1, 3, Two},
      {-1, 0.5, OneAndAHalf},  // the magnitudes add
      {2, 2, PlusZero},
      {-2, -2, PlusZero},
      {0.0, -0.0, PlusZero},
      {0.0, -1.5, OneAndAHalf},
      {0x1p-1074, 0.0, Bits(0x3BCD, Top)},
      {1, -0x3p-64, Bits(0x3FFF, Top | 2)},  // 1 + 1.5 units of the 64th bit: a tie, up to the even
      {1, -0x1p-64, One},                    // half a unit: a tie, down to the even 1
      {1, 0x1p-70, One},                     // 70 binades apart: within half a unit of 1
      {1, 1 - 0x1p-53, Bits(0x3FCA, Top)},   // a cancellation to 2^-53
      {-DoubleInfinity, 1, Infinity},
      {DoubleInfinity, DoubleInfinity, {}, "EInvalidOp"},
  };
  for (const DifferenceCase& c : cases) {
    const Outcome atOnce = OutcomeOf([&] { return SoftwareExtended::AbsoluteDifference(c.a, c.b).Bits(); });
    const Outcome operations = OutcomeOf([&] { return Abs(SoftwareExtended(c.a) - SoftwareExtended(c.b)).Bits(); });
    for (const Outcome& outcome : {atOnce, operations}) {
      if (*c.fault != '\0') {
        EXPECT_EQ(outcome.fault, c.fault) << c.a << " - " << c.b;
      } else {
        ASSERT_EQ(outcome.fault, "") << c.a << " - " << c.b;
        EXPECT_EQ(Describe(*outcome.bits), Describe(c.expected)) << c.a << " - " << c.b;
      }
    }
  }
}

// The division by a prepared divisor, (numerator / divisor).ToDouble():
// its fast path and the cases it declines (a zero, subnormal or infinite
// divisor, a subnormal numerator, a quotient beyond the double range or
// below its normals), each against a worked-out double and against the
// division made as an operation.
struct QuotientCase {
  const char* name;
  double numerator;
  double divisor;
  double expected;  // when `fault` is empty
  const char* fault = "";
};

void PrintTo(const QuotientCase& c, std::ostream* os) { *os << c.name; }

class QuotientToDouble : public testing::TestWithParam<QuotientCase> {};

TEST_P(QuotientToDouble, GivesTheWorkedOutDoubleAsTheDivisionDoes) {
  const QuotientCase& c = GetParam();
  const std::string expected = ExpectedStored(c.expected, c.fault);
  const std::string prepared = StoredOrFault(
      [&] { return SoftwareExtended::QuotientToDouble(c.numerator, SoftwareExtended::DivisorOf(c.divisor)); });
  const std::string operation =
      StoredOrFault([&] { return (SoftwareExtended(c.numerator) / SoftwareExtended(c.divisor)).ToDouble(); });
  EXPECT_EQ(prepared, expected);
  EXPECT_EQ(operation, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, QuotientToDouble,
                         testing::Values(
                             // 2^65 / 3 has 2/3 of a unit left: up to 0xAAAAAAAAAAAAAAAB, stored
                             // as 0x3FD5555555555555.
                             QuotientCase{"OneThird", 1, 3, BitCast<double>(std::uint64_t{0x3FD5555555555555})},
                             // 1/10 is 0xCCCCCCCCCCCCCCCD x 2^-67 to 64 bits, and its 11 dropped
                             // bits 0x4CD are above half: 0x3FB999999999999A.
                             QuotientCase{"OneTenth", 1, 10, BitCast<double>(std::uint64_t{0x3FB999999999999A})},
                             QuotientCase{"SignificandAtOrAboveTheDivisors", 3, 2, 1.5},
                             QuotientCase{"NegativeDivisor", 6, -3, -2},
                             QuotientCase{"LargestDouble", DBL_MAX, 1, DBL_MAX}, QuotientCase{"Zero", 0.0, 2, 0.0},
                             QuotientCase{"MinusZero", -0.0, 2, -0.0}, QuotientCase{"ZeroOverNegative", 0.0, -2, -0.0},
                             QuotientCase{"SubnormalNumerator", 0x1p-1074, 0.5, 0x1p-1073},
                             QuotientCase{"SubnormalQuotient", 0x1p-1022, 4, 0x1p-1024},
                             QuotientCase{"SubnormalDivisor", 0x1p-1000, -0x1p-1074, -0x1p74},
                             QuotientCase{"OverflowWhenStored", DBL_MAX, 0.5, 0, "EOverflow"},
                             QuotientCase{"ZeroDivisor", 1, 0.0, 0, "EZeroDivide"},
                             QuotientCase{"ZeroOverZero", 0.0, 0.0, 0, "EInvalidOp"},
                             QuotientCase{"InfiniteDivisor", -1, DoubleInfinity, -0.0},
                             QuotientCase{"InfiniteNumerator", -DoubleInfinity, 2, -DoubleInfinity}),
                         CaseName());

// The averaging's test, a x b < 0: its comparisons of the doubles against
// the product taken as an operation, and the product's fault where an
// infinity meets a zero.
TEST(ProductIsNegative, AnswersAsTheProductDoes) {
  struct SignCase {
    double a;
    double b;
    const char* expected;  // "true", "false" or the fault's class
  };
  const SignCase cases[] = {
      {2, -3, "true"},
      {-2, 3, "true"},
      {-2, -3, "false"},
      {2, 3, "false"},
      {-0.0, 3, "false"},  // -0, not below zero
      {0.0, -3, "false"},
      {-2, 0.0, "false"},
      {3, -0.0, "false"},
      {0x1p-1074, -0x1p-1074, "true"},  // 2^-2148, far inside the format's range
      {DBL_MAX, -DBL_MAX, "true"},
      {-DoubleInfinity, 2, "true"},
      {DoubleInfinity, DoubleInfinity, "false"},
      {DoubleInfinity, 0.0, "EInvalidOp"},
      {-0.0, -DoubleInfinity, "EInvalidOp"},
  };
  const auto answer = [](auto test) -> std::string {
    try {
      return test() ? "true" : "false";
    } catch (const Fault& fault) {
      return std::string(fault.className);
    }
  };
  for (const SignCase& c : cases) {
    EXPECT_EQ(answer([&] { return SoftwareExtended::ProductIsNegative(c.a, c.b); }), c.expected) << c.a << " x " << c.b;
    EXPECT_EQ(answer([&] { return SoftwareExtended(c.a) * SoftwareExtended(c.b) < SoftwareExtended(0.0); }), c.expected)
        << c.a << " x " << c.b;
  }
}

}  // namespace
