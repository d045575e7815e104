// BigInteger against values known independently: powers of two and ten
// written out in decimal, and identities such as (2^64 - 1)^2 + 2^65 - 1 =
// 2^128, each built through a different sequence of operations.
#include "console/arithmetic/big_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Turns the in-place assignment into an expression, so a value can be built inside a call;
// PowerOfTwo and PowerOfTen both start from the 1 made here.
BigInteger FromUInt64(std::uint64_t value) {
  BigInteger result;
  result.AssignUInt64(value);
  return result;
}

// Leading zeros add nothing to the value: the case "zero" passes "000" and expects a bit length of
// 0.
BigInteger FromDecimal(const std::string& digits) {
  BigInteger result;
  result.AssignDecimalDigits(digits);
  return result;
}

// The single set bit lands at position `exponent`, so the bit length is exponent + 1: 65 for 2^64.
BigInteger PowerOfTwo(int exponent) {
  BigInteger result = FromUInt64(1);
  result.ShiftLeft(exponent);
  return result;
}

BigInteger PowerOfTen(int exponent) {
  BigInteger result = FromUInt64(1);
  result.MultiplyByPowerOfTen(exponent);
  return result;
}

// The decimal text of 10^zeros. The string has at least one character, so front() is valid even
// for 0 zeros, which gives "1".
std::string OneAndZeros(int zeros) {
  std::string digits(static_cast<std::size_t>(zeros) + 1, '0');
  digits.front() = '1';
  return digits;
}

constexpr std::uint64_t AllOnes = ~std::uint64_t{0};

// An expected bit length of 0 also serves as the expectation that IsZero() is true, so zero needs
// no field of its own.
struct BitsCase {
  const char* name;
  std::function<BigInteger()> build;
  int bitLength;
  int lowest;          // where `bits` is read
  std::uint64_t bits;  // Bits64(lowest)
};

// Bits64(lowest) reads 64 bits upwards from bit `lowest`, and positions above the top bit read as
// 0. For 2^128 - 1 read from bit 100, only the 28 bits 100 to 127 remain, hence 0x0FFFFFFF.
TEST(BigInteger, HoldsTheBitsOfKnownValues) {
  const BitsCase cases[] = {
      {"zero", [] { return FromDecimal("000"); }, 0, 0, 0},
      {"2^64 in decimal", [] { return FromDecimal("18446744073709551616"); }, 65, 64, 1},
      {"2^64 in decimal, low word", [] { return FromDecimal("18446744073709551616"); }, 65, 0, 0},
      {"10^19 in decimal", [] { return FromDecimal(OneAndZeros(19)); }, 64, 0, 0x8AC7230489E80000},
      {"2^128 - 1 in decimal", [] { return FromDecimal("340282366920938463463374607431768211455"); }, 128, 64, AllOnes},
      {"read across an unaligned position", [] { return FromDecimal("340282366920938463463374607431768211455"); }, 128,
       100, 0x0FFFFFFF},
      {"32 ones shifted by 33",
       [] {
         // The ones fill bits 33 to 64. The low word holds 31 of them, 0xFFFFFFFE00000000, and the
         // last sits alone at bit 64, which makes the length 65.
         BigInteger b = FromUInt64(0xFFFFFFFF);
         b.ShiftLeft(33);
         return b;
       },
       65, 0, 0xFFFFFFFE00000000},
      {"32 ones shifted by 33, high part",
       [] {
         BigInteger b = FromUInt64(0xFFFFFFFF);
         b.ShiftLeft(33);
         return b;
       },
       65, 33, 0xFFFFFFFF},
      {"shifted by whole limbs",
       [] {
         BigInteger b = FromUInt64(AllOnes);
         b.ShiftLeft(64);
         return b;
       },
       128, 64, AllOnes},
      {"2^1000 - 1: a borrow through every limb",
       [] {
         // 2^1000 has only bit 1000 set. Taking 1 away clears it and sets bits 0 to 999, so the
         // length drops from 1001 to 1000 and the 64 bits from 936 are all ones.
         BigInteger b = PowerOfTwo(1000);
         b.SubtractBigInteger(FromUInt64(1));
         return b;
       },
       1000, 936, AllOnes},
      {"2^1000 - 1, top word",
       [] {
         // Read one position higher, only 63 bits are left below the top, so the highest bit of
         // the word is 0.
         BigInteger b = PowerOfTwo(1000);
         b.SubtractBigInteger(FromUInt64(1));
         return b;
       },
       1000, 937, AllOnes >> 1},
      {"5^27, the largest power of five in 64 bits",
       [] {
         BigInteger b = FromUInt64(1);
         b.MultiplyByPowerOfFive(27);
         return b;
       },
       63, 0, 7450580596923828125},
      // log2(10) = 3.3219...: 10^k has floor(3.3219 k) + 1 bits.
      {"10^27", [] { return PowerOfTen(27); }, 90, 27, 7450580596923828125},
      {"10^5364, the largest product the capacity is made for", [] { return PowerOfTen(5364); }, 17819, 0, 0},
      {"10^5364 x (2^64 - 1)",
       [] {
         // 10^5364 has 5364 factors of two, so the low 64 bits stay zero after the multiplication,
         // and only the length shows that the product grew.
         BigInteger b = PowerOfTen(5364);
         b.MultiplyByUInt64(AllOnes);
         return b;
       },
       17819 + 64, 0, 0},
  };
  for (const BitsCase& c : cases) {
    const BigInteger value = c.build();
    EXPECT_EQ(value.BitLength(), c.bitLength) << c.name;
    EXPECT_EQ(value.Bits64(c.lowest), c.bits) << c.name;
    EXPECT_EQ(value.IsZero(), c.bitLength == 0) << c.name;
  }
}

// Both sides are builders, so a case sets two routes to one value against each other.
struct EqualCase {
  const char* name;
  std::function<BigInteger()> build;
  std::function<BigInteger()> expected;
};

TEST(BigInteger, AgreesWithTheSameValueBuiltAnotherWay) {
  const EqualCase cases[] = {
      {"(2^64 - 1)^2 + 2^65 - 1 = 2^128",
       [] {
         // The square is 2^128 - 2^65 + 1, so adding 2^65 - 1 leaves exactly 2^128, a single bit
         // above 128 zeros.
         BigInteger b = FromUInt64(AllOnes);
         b.MultiplyByUInt64(AllOnes);
         BigInteger addend = PowerOfTwo(65);
         addend.SubtractBigInteger(FromUInt64(1));
         b.AddBigInteger(addend);
         return b;
       },
       [] { return PowerOfTwo(128); }},
      {"(2^64 - 1)^2 in decimal",
       [] {
         BigInteger b = FromUInt64(AllOnes);
         b.MultiplyByUInt64(AllOnes);
         return b;
       },
       // 2^128 - 2^65 + 1: ...63374607431768211456 - 36893488147419103232 + 1
       [] { return FromDecimal("340282366920938463426481119284349108225"); }},
      {"5^28 crosses the 5^27 step",
       [] {
         BigInteger b = FromUInt64(1);
         b.MultiplyByPowerOfFive(28);
         return b;
       },
       [] { return FromDecimal("37252902984619140625"); }},
      {"5^k x 2^k = 10^k",
       [] {
         BigInteger b = FromUInt64(1);
         b.MultiplyByPowerOfFive(300);
         b.ShiftLeft(300);
         return b;
       },
       [] { return FromDecimal(OneAndZeros(300)); }},
      {"10^5364 by powers of five, and in decimal", [] { return PowerOfTen(5364); },
       [] { return FromDecimal(OneAndZeros(5364)); }},
      {"uint32 products carry",
       [] {
         BigInteger b = FromUInt64(AllOnes);
         b.MultiplyByUInt64(0xFFFFFFFF);
         return b;
       },
       // (2^64 - 1)(2^32 - 1) = 2^96 - 2^64 - 2^32 + 1
       [] {
         // The largest term comes first, so no intermediate difference falls below zero.
         BigInteger b = PowerOfTwo(96);
         b.SubtractBigInteger(PowerOfTwo(64));
         b.SubtractBigInteger(PowerOfTwo(32));
         b.AddUInt64(1);
         return b;
       }},
      {"a sum carries into a new limb",
       [] {
         // The first sum is 2^65 - 2, already 65 bits long; adding 2 then carries all the way up
         // to bit 65.
         BigInteger b = FromUInt64(AllOnes);
         b.AddUInt64(AllOnes);
         b.AddUInt64(2);
         return b;
       },
       [] { return PowerOfTwo(65); }},
      {"times zero",
       [] {
         // The product must compare equal to a default-constructed value, whatever size the number
         // had before.
         BigInteger b = PowerOfTen(40);
         b.MultiplyByUInt64(0);
         return b;
       },
       [] { return BigInteger(); }},
      {"a difference to zero",
       [] {
         BigInteger b = PowerOfTen(40);
         b.SubtractBigInteger(PowerOfTen(40));
         return b;
       },
       [] { return BigInteger(); }},
  };
  for (const EqualCase& c : cases) {
    EXPECT_EQ(BigInteger::Compare(c.build(), c.expected()), 0) << c.name;
  }
}

// `remainder` must be less than `divisor`, or the quotient and remainder the division returns
// would not be the ones listed.
struct DivisionCase {
  const char* name;
  std::function<BigInteger()> divisor;
  std::uint32_t quotient;
  std::function<BigInteger()> remainder;
};

// The numerator is built as divisor x quotient + remainder.
TEST(BigInteger, DividesWithASmallQuotient) {
  const auto largeDivisor = [] {
    BigInteger b = PowerOfTen(300);
    b.AddUInt64(12345);
    return b;
  };
  // One less than the divisor is the largest remainder possible; with quotient 0 it also makes the
  // numerator itself smaller than the divisor.
  const auto largeDivisorLessOne = [largeDivisor] {
    BigInteger b = largeDivisor();
    b.SubtractBigInteger(FromUInt64(1));
    return b;
  };
  const DivisionCase cases[] = {
      {"one limb", [] { return FromUInt64(3); }, 3, [] { return FromUInt64(1); }},
      {"numerator below divisor", largeDivisor, 0, largeDivisorLessOne},
      {"the largest quotient and remainder", largeDivisor, 0xFFFFFFFF, largeDivisorLessOne},
      {"exact", largeDivisor, 9, [] { return BigInteger(); }},
      {"equal", largeDivisor, 1, [] { return BigInteger(); }},
      {"a divisor whose top limb is 1",
       [] {
         BigInteger b = PowerOfTwo(64);
         b.AddUInt64(1);
         return b;
       },
       7, [] { return FromUInt64(5); }},
      {"a digit of a digit generation", [] { return PowerOfTwo(1074); }, 9,
       [] {
         // The remainder is just over half of 2^1074, so the numerator is 9.5 x 2^1074 + 1 and the
         // quotient must still be 9, not rounded up.
         BigInteger b = PowerOfTwo(1073);
         b.AddUInt64(1);
         return b;
       }},
  };
  for (const DivisionCase& c : cases) {
    BigInteger numerator = c.divisor();
    numerator.MultiplyByUInt64(c.quotient);
    numerator.AddBigInteger(c.remainder());
    // The division leaves the remainder in `numerator`, so the comparison with the expected
    // remainder has to come after it.
    EXPECT_EQ(numerator.DivideKeepingRemainder(c.divisor()), c.quotient) << c.name;
    EXPECT_EQ(BigInteger::Compare(numerator, c.remainder()), 0) << c.name;
  }
}

// PlusCompare(a, b, c) gives the sign of a + b - c as exactly -1, 0 or 1. The three sums are 2^64,
// 2^64 + 1 and 2^64 - 1, each set against 2^64, so a carry lost out of the low 64 bits would
// change the answer.
TEST(BigInteger, ComparesSumsWithoutFormingThem) {
  const BigInteger twoTo64 = PowerOfTwo(64);
  const BigInteger allOnes = FromUInt64(AllOnes);
  const BigInteger one = FromUInt64(1);
  const BigInteger two = FromUInt64(2);
  EXPECT_EQ(BigInteger::PlusCompare(allOnes, one, twoTo64), 0);
  EXPECT_EQ(BigInteger::PlusCompare(allOnes, two, twoTo64), 1);
  EXPECT_EQ(BigInteger::PlusCompare(allOnes, BigInteger(), twoTo64), -1);
  EXPECT_EQ(BigInteger::Compare(PowerOfTen(20), FromDecimal("100000000000000000001")), -1);
  EXPECT_EQ(BigInteger::Compare(FromDecimal("100000000000000000001"), PowerOfTen(20)), 1);
}

// The shifted 1 would need MaxBits + 65 bits. EXPECT_DEATH runs the statement in a child process,
// so the test program itself carries on after the stop.
TEST(BigIntegerDeathTest, StopsRatherThanOverflowItsCapacity) {
#if GTEST_HAS_DEATH_TEST
  EXPECT_DEATH(
      {
        BigInteger b = FromUInt64(1);
        b.ShiftLeft(BigInteger::MaxBits + 64);
      },
      "");
#else
  GTEST_SKIP() << "GoogleTest has no death tests here: a WebAssembly program cannot start another";
#endif
}

}  // namespace
