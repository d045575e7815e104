/*
 * Checks ParseIntegerToken against one table of tokens, each paired with the 32-bit value it must
 * give or with nullopt when it must be refused.
 */
#include "console/numbers/integer_token.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// Its magnitude is one more than Int32Max, so 2147483648 is accepted only behind a minus.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

struct IntegerCase {
  std::string token;
  std::optional<std::int32_t> value;  // nullopt: invalid
};

TEST(ParseIntegerToken, ReadsDecimalAndHexadecimalTokens) {
  // Decimal tokens must fit the signed range, while hexadecimal ones may fill all 32 bits and a
  // minus then negates modulo 2^32: $FFFFFFFF is -1, so -$FFFFFFFF is 1, and -$80000000 stays
  // Int32Min. Leading zeros don't count towards the size, but $100000000 needs a 33rd bit. The
  // sign goes before the prefix, not after it.
  const IntegerCase cases[] = {
      // Decimal, with the range's edges.
      {"0", 0},
      {"7", 7},
      {"+7", 7},
      {"-7", -7},
      {"-0", 0},
      {"007", 7},
      {"0000000000000000000000000000042", 42},
      {"2147483647", Int32Max},
      {"-2147483648", Int32Min},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"+2147483648", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      // Hexadecimal: every prefix, the 32-bit pattern, a negated pattern.
      {"$FFFFFFFF", -1},
      {"$ffffffff", -1},
      {"-$10", -16},
      {"$10", 16},
      {"+$A", 10},
      {"x1f", 31},
      {"X1F", 31},
      {"0x3", 3},
      {"0X7fffffff", Int32Max},
      {"$80000000", Int32Min},
      {"-$80000000", Int32Min},
      {"-$FFFFFFFF", 1},
      {"-0x1", -1},
      {"$0", 0},
      {"$000000000001", 1},
      {"0x00000000FFFFFFFF", -1},
      {"$100000000", std::nullopt},
      {"0x123456789", std::nullopt},
      // Not integers at all.
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"3.0", std::nullopt},
      {"1e3", std::nullopt},
      {"12a", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"x", std::nullopt},
      {"-$", std::nullopt},
      {"0x1G", std::nullopt},
      {"00x1", std::nullopt},
      {"0x$1", std::nullopt},
      {"$-1", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1,5", std::nullopt},
      {"\xB9", std::nullopt},
      {"1\xB2", std::nullopt},
  };
  for (const IntegerCase& c : cases) {
    // An empty optional equals only another empty one, so a refused token that came back as 0
    // would fail here.
    EXPECT_EQ(ParseIntegerToken(c.token), c.value) << "token \"" << c.token << "\"";
  }
}

}  // namespace
