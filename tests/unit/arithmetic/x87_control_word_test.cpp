// Every run sets the x87 unit up itself, whatever state the process left it
// in: a Windows x64 program starts at 53-bit precision (control word 0x027F),
// under which 1/3 would come out as 0xAAAAAAAAAAAAA800 instead of the 64-bit
// mantissa's 0xAAAAAAAAAAAAAAAB.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/arithmetic/x87_extended.h"
#include "support/case_name.h"
#include "support/console_run.h"

namespace {

constexpr std::uint16_t SixtyFourBitsToNearestAllMasked = 0x037F;

// Clears the exception flags first, as a process starts with none: a flag
// left by an earlier test would trap at once under a word that unmasks it.
void LoadControlWord(std::uint16_t controlWord) { __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(controlWord)); }

struct StartingUnit {
  const char* name;
  std::uint16_t controlWord;
};

void PrintTo(const StartingUnit& unit, std::ostream* os) { *os << unit.name; }

class ControlWordInARun : public testing::TestWithParam<StartingUnit> {};

TEST_P(ControlWordInARun, IsSetUpFor64BitRoundingToNearest) {
  const std::uint16_t before = X87Extended::ControlWord();
  LoadControlWord(GetParam().controlWord);
  std::uint16_t seen = 0;
  ExtendedBits third;
  const ConsoleRun run = RunOnConsole("", [&] {
    seen = X87Extended::ControlWord();
    // Read at run time, so that the compiler cannot work the quotient out.
    volatile double one = 1.0;
    volatile double three = 3.0;
    third = (X87Extended(one) / X87Extended(three)).Bits();
  });
  LoadControlWord(before);

  EXPECT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(seen, SixtyFourBitsToNearestAllMasked) << std::hex << "control word 0x" << seen;
  EXPECT_EQ(third, (ExtendedBits{0xAAAAAAAAAAAAAAABu, 0x3FFD})) << std::hex << "1/3 is 0x" << third.significand;
}

INSTANTIATE_TEST_SUITE_P(Starts, ControlWordInARun,
                         testing::Values(StartingUnit{"WindowsX64Start", 0x027F},
                                         StartingUnit{"SinglePrecision", 0x007F},
                                         StartingUnit{"RoundingTowardZero", 0x0F7F},
                                         StartingUnit{"ExceptionsUnmasked", 0x0360}),
                         CaseName());

}  // namespace
