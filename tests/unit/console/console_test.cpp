// The console as a whole: the writers' fields, reading, the I/O checks, the
// failure report and the floating-point faults, in-process over memory
// devices (when the output leaves: output_buffer_test.cpp).
#include "console/console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>

#include "console/failure_report.h"
#include "support/case_name.h"
#include "support/console_run.h"
#include "support/dialogue_texts.h"

namespace {

// --- Writing through the field ----------------------------------------------

TEST(WriteForms, FieldsArePaddedOrWrittenWhole) {
  // Each value gets its own field in one run, so the expected text is the fields end to end. A
  // width too small for the number never cuts it: 1234 in 3 and 12345.678 in 7 come out whole.
  // 2^120, about 1.3 x 10^36, turns to exponent form although four decimals were asked for.
  const ConsoleRun run = RunOnConsole("", [] {
    WriteInteger(1, 3);
    WriteInteger(1234, 3);
    WriteInteger(7, 0);
    WriteFixed(2.0, 7, 4);
    WriteFixed(12345.678, 7, 4);
    WriteFixed(0x1p120, 12, 4);
    WriteFixed(-INFINITY, 9, 5);
    WriteReal(INFINITY);
    WriteLineEnd();
  });
  // Read in pieces: "  1", "1234", "7", " 2.0000", "12345.6780", " 1.3E+0036", "     -Inf", then
  // +Inf at the right of the 23 characters that WriteReal fills by default.
  EXPECT_EQ(run.output, "  112347 2.000012345.6780 1.3E+0036     -Inf" + std::string(19, ' ') + "+Inf\r\n");
}

// A digit in a field of up to 8 is made in place, every other integer
// through the integer form: both sides of each edge give the same field.
TEST(WriteForms, IntegerFieldsAtTheEdgesOfTheDigitInPlace) {
  struct Case {
    std::int64_t value;
    std::int32_t width;
    const char* expected;
  };
  // 9 in 8 against 9 in 9 is the edge by width, 9 against 10 the edge by digits, and -1 is a
  // single digit with a sign. The widths 0 and -4 pad nothing.
  const Case cases[] = {
      {0, 1, "0"},    {9, 8, "       9"}, {9, 9, "        9"}, {10, 3, " 10"},
      {-1, 3, " -1"}, {5, 0, "5"},        {5, -4, "5"},        {3, 2, " 3"},
  };
  for (const Case& c : cases) {
    // A run for each case, so the output is that one field and a wrong space cannot hide in a
    // neighbour's.
    const ConsoleRun run = RunOnConsole("", [&c] { WriteInteger(c.value, c.width); });
    EXPECT_EQ(run.output, c.expected) << c.value << " in " << c.width;
  }
}

// --- Reading at the end of the input -----------------------------------------

TEST(ReadingAtTheEnd, EndOfInputReadsAsZeroWithoutError) {
  // The input is blanks and a line end alone, so the integer's read skips all of it and meets the
  // end without finding a token.
  const ConsoleRun run = RunOnConsole("  \r\n\t", [] {
    const std::int32_t count = ReadInteger();
    // Taken before the next reads, so that it speaks of the integer's read; the call inside
    // WriteText below speaks of the real's.
    const bool ended = LastReadMetEndOfInput();
    ReadLineEnd();
    const double value = ReadReal().ToDouble();
    // Had either read counted the end as a failure, the run would stop here with status 1 and
    // print nothing of the result.
    CheckIo();
    WriteInteger(count, 0);
    WriteText(ended && LastReadMetEndOfInput() && value == 0.0 ? " ended" : " not ended");
    WriteLineEnd();
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "0 ended\r\n");
}

// An integer token is at most 32 characters, a real one 64: what lies
// beyond begins the next token.
TEST(Reading, ATokenIsCutAtItsLimit) {
  // 30 zeros and "42" make exactly 32 characters, the longest integer token; below, 1 + 62 + 1
  // make the 64 of the longest real one.
  const std::string integer32 = std::string(30, '0') + "42";
  const std::string real64 = "1" + std::string(62, '0') + "5";
  // The second token of each kind is one character too long. The integer splits into 42 and 3, the
  // real into 10^63 + 5 and 7, so two written tokens give three values.
  const ConsoleRun run = RunOnConsole(integer32 + " " + integer32 + "3 " + real64 + " " + real64 + "7\n", [] {
    for (int i = 0; i < 3; ++i) WriteInteger(ReadInteger(), 3);
    // 10^63 + 5 shows as 1.00000000000000E+0063, since its last digit lies far beyond the 14
    // decimals written.
    for (int i = 0; i < 3; ++i) WriteReal(ReadReal().ToDouble());
    CheckIo();
    WriteLineEnd();
  });
  EXPECT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(run.output, " 42 42  3 1.00000000000000E+0063 1.00000000000000E+0063 7.00000000000000E+0000\r\n");
}

TEST(ReadingAtTheEnd, ATokenAtTheVeryEndIsNotTheEnd) {
  // No line end follows the 12, so the token is ended by the end of the input itself. That must
  // not count as having met the end: the flag is for a read that found no token.
  const ConsoleRun run = RunOnConsole("12", [] {
    WriteInteger(ReadInteger(), 0);
    WriteText(LastReadMetEndOfInput() ? " ended" : " read");
    WriteLineEnd();
  });
  EXPECT_EQ(run.output, "12 read\r\n");
}

// --- I/O checks and the failure report ---------------------------------------

TEST(IoChecks, InvalidTokenFailsOnlyAfterTheRestOfTheStatement) {
  // One byte per read shows exactly how far the input was consumed.
  ConsoleRig rig("3.0 and more\n5\n", false, 1);
  // "3.0" is no integer, but ReadInteger only records that. ReadLineEnd still consumes " and more"
  // and its line end, and CheckIo is what ends the run, so "never" stays unwritten.
  const ConsoleRun run = rig.Run([] {
    WriteText(CountPrompt);
    FlushOutput();
    ReadInteger();
    ReadLineEnd();
    CheckIo();
    WriteText("never");
    WriteLineEnd();
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, CountPrompt);
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport("EInOutError", "Invalid numeric input."));
  EXPECT_EQ(rig.input.reads, 13);  // "3.0 and more\n", and not the "5"
}

// Within one statement a later failure replaces an earlier one.
struct TwoFailuresCase {
  const char* name;
  const char* input;  // then every read fails with I/O error 5
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the name instead of the struct's
// raw bytes.
void PrintTo(const TwoFailuresCase& c, std::ostream* out) { *out << c.name; }

class TwoFailuresInAStatement : public testing::TestWithParam<TwoFailuresCase> {};

// Both cases record two failures before the one CheckIo, in opposite orders, so neither a rule of
// "first wins" nor one of "device errors win" could pass both.
TEST_P(TwoFailuresInAStatement, EndWithTheLater) {
  ConsoleRig rig;
  // The text arrives whole in the first read and the second one fails. With "x" the token still
  // needs that second read to find its end; with "x y" the blank ends the token, and the second
  // read comes when the rest of the line is skipped.
  rig.input = MemoryInput(GetParam().input, 4096, SystemIoError(5));
  const ConsoleRun run = rig.Run([] {
    ReadInteger();
    ReadLineEnd();
    CheckIo();
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport("EInOutError", GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoFailuresInAStatement,
                         testing::Values(
                             // The read that would end the token "x" fails; then the token is invalid.
                             TwoFailuresCase{"AnInvalidTokenAfterAFailedRead", "x", "Invalid numeric input."},
                             // The token "x" is invalid; then the read for the rest of its line fails.
                             TwoFailuresCase{"AFailedReadAfterAnInvalidToken", "x y", "I/O error 5."}),
                         CaseName());

// A real's invalid token gives the same class and message as an integer's, here with no
// ReadLineEnd before the check.
TEST(IoChecks, ReportHasAnEightDigitUpperCaseAddress) {
  const ConsoleRun run = RunOnConsole("x\n", [] {
    ReadReal();
    CheckIo();
  });
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport("EInOutError", "Invalid numeric input."));
}

// An empty IoError, {} in the table, stands for no failure, so each row makes a single device call
// fail.
struct DeviceFailureCase {
  const char* name;
  IoError inputFailure;   // what the input gives after its bytes
  IoError outputOpen;     // what the output's Open gives
  IoError outputFailure;  // what every output write gives
  const char* message;
};

class DeviceFailures : public testing::TestWithParam<DeviceFailureCase> {};

TEST_P(DeviceFailures, EndWithTheTableMessage) {
  const DeviceFailureCase& c = GetParam();
  ConsoleRig rig("", false);
  rig.input = MemoryInput("", 4096, c.inputFailure);
  rig.output.openResult = c.outputOpen;
  // Rows without a write failure keep the output device as the rig made it; setting failAfter to 0
  // for them would make their first write fail too.
  if (c.outputFailure.Failed()) {
    rig.output.failAfter = 0;
    rig.output.failure = c.outputFailure;
  }
  // One body serves the input and the output rows. In the output rows the empty input reads as 0
  // without error, so the failure reported can come from the output alone.
  const ConsoleRun run = rig.Run([] {
    WriteText("banner");
    WriteLineEnd();
    ReadInteger();
    ReadLineEnd();
    CheckIo();
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport("EInOutError", c.message));
}

// The report carries the message of the InvalidFileName row as it stands: its %s is literal text
// and is not filled in.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceFailures,
    testing::Values(DeviceFailureCase{"InputNotOpen", InputNotOpen, {}, {}, "I/O error 104."},
                    DeviceFailureCase{"InputIsADirectory", SystemIoError(21), {}, {}, "I/O error 21."},
                    // The system's 5 is not the table's "File access denied".
                    DeviceFailureCase{"InputSystemErrorFive", SystemIoError(5), {}, {}, "I/O error 5."},
                    DeviceFailureCase{"OutputNotOpen", {}, OutputNotOpen, {}, "I/O error 105."},
                    DeviceFailureCase{"DiskFull", {}, {}, DiskFull, "Disk full."},
                    DeviceFailureCase{"BrokenPipe", {}, {}, SystemIoError(32), "I/O error 32."},
                    DeviceFailureCase{"AccessDenied", {}, {}, FileAccessDenied, "File access denied."},
                    DeviceFailureCase{"NoSuchFile", {}, {}, FileNotFound, "File not found."},
                    DeviceFailureCase{"TooManyFiles", {}, {}, TooManyOpenFiles, "Too many open files."},
                    DeviceFailureCase{"InvalidFileName", {}, {}, {3, false}, "Invalid file name - %s."}),
    CaseName());

TEST(IoChecks, FailedWriteOfTheLastOutputAtTheNormalEndIsAFailure) {
  ConsoleRig rig;
  rig.output.failAfter = 0;
  rig.output.failure = DiskFull;
  // The body neither flushes nor checks, so the failure shows when the run writes out what is left
  // at its end. It must still turn the status to 1 and give the full report.
  const ConsoleRun run = rig.Run([] {
    WriteText("short");
    WriteLineEnd();
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport("EInOutError", "Disk full."));
}

TEST(IoChecks, OutputBeforeTheFailureIsWrittenOutFirst) {
  // The comma makes "1,5" invalid as a real number, so CheckIo ends the run just after the prompt
  // went out.
  ConsoleRig rig("1,5\n");
  const ConsoleRun run = rig.Run([] {
    WriteText(FirstCoefficientPrompt);
    FlushOutput();
    ReadReal().ToDouble();
    CheckIo();
  });
  EXPECT_EQ(run.output, FirstCoefficientPrompt);
  EXPECT_EQ(run.status, 1);
}

// The first run ends with an I/O failure recorded. Were it kept, the CheckIo of the second run
// would fail on a valid 7.
TEST(IoChecks, EachRunStartsClean) {
  EXPECT_EQ(RunOnConsole("x\n",
                         [] {
                           ReadInteger();
                           CheckIo();
                         })
                .status,
            1);
  EXPECT_EQ(RunOnConsole("7\n",
                         [] {
                           ReadInteger();
                           CheckIo();
                         })
                .status,
            0);
}

// --- The run's console ----------------------------------------------------------

// The console is current only while its run lasts, however the run ended:
// afterwards an operation fails with std::logic_error instead of reaching
// the devices of a run that is over.
TEST(TheRunsConsole, IsGoneAfterEveryKindOfEnd) {
  ConsoleRig rig;
  // Notes how often the device was opened and written, tries an operation, and requires both
  // counts unchanged: throwing is not enough if the old device was touched first.
  const auto expectNoConsole = [&rig](const char* after) {
    const std::size_t opens = static_cast<std::size_t>(rig.output.opens);
    const std::size_t writes = rig.output.writes.size();
    // Either of the two calls may be the one that throws.
    EXPECT_THROW(
        {
          WriteText("x");
          FlushOutput();
        },
        std::logic_error)
        << "a console operation after " << after << " found a console";
    EXPECT_EQ(static_cast<std::size_t>(rig.output.opens), opens) << "after " << after;
    EXPECT_EQ(rig.output.writes.size(), writes) << "after " << after;
  };
  expectNoConsole("no run at all");
  EXPECT_EQ(rig.Run([] { WriteText("x"); }).status, 0);
  expectNoConsole("the normal end");
  // The division's fault is caught by the run and becomes status 1, so control comes back here
  // normally.
  EXPECT_EQ(rig.Run([] { (Extended(1.0) / Extended(0.0)).ToDouble(); }).status, 1);
  expectNoConsole("a fault");
  // An exception that is not a fault passes through Run to the caller. The console must be given
  // up on this way out too, which needs cleanup during unwinding.
  EXPECT_THROW(rig.Run([] { throw std::runtime_error("not a fault"); }), std::runtime_error);
  expectNoConsole("an exception that is not a fault");
}

TEST(TheRunsConsole, OneRunAtATime) {
  const ConsoleRun run = RunOnConsole("", [] {
    WriteText("outer");
    // The refusal is caught inside the outer body, so the outer run goes on. " still" then shows
    // that the refused run did not take the outer console away with it.
    EXPECT_THROW(RunOnConsole("", [] { WriteText("inner"); }), std::logic_error);
    WriteText(" still");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "outer still");
}

TEST(FailureReportText, MessagePointIsAddedOnlyWhenMissing) {
  char out[FailureReportCapacity];
  // The text is measured by the returned length, not by a terminating zero. 0x1A2B is filled up to
  // eight digits, and "Disk full" gains its point.
  std::size_t length = FormatFailureReport("EInOutError", "gauss-seidel", 0x1A2Bu, "Disk full", out);
  EXPECT_EQ(std::string(out, length),
            "Exception EInOutError in module gauss-seidel at 00001A2B.\r\nDisk full.\r\n\r\n");
  length = FormatFailureReport("E", "m", 0xFFFFFFFFu, "Done.", out);
  EXPECT_EQ(std::string(out, length), "Exception E in module m at FFFFFFFF.\r\nDone.\r\n\r\n");
  // An empty message gets no point of its own and leaves an empty line.
  length = FormatFailureReport("E", "m", 0, "", out);
  EXPECT_EQ(std::string(out, length), "Exception E in module m at 00000000.\r\n\r\n\r\n");
  // Only the module name is cut to fit; the report still ends its lines.
  const std::string longName(600, 'n');
  // 600 letters cannot fit, so the report fills the buffer exactly; the tail below starts with the
  // last letters kept, directly before " at", which shows that the cut fell within the name.
  length = FormatFailureReport("EInvalidOp", longName, 0, "Invalid floating point operation", out);
  EXPECT_EQ(length, FailureReportCapacity);
  const std::string tail = "nnn at 00000000.\r\nInvalid floating point operation.\r\n\r\n";
  EXPECT_EQ(std::string(out + length - tail.size(), tail.size()), tail);
}

// --- Floating-point faults ----------------------------------------------------

struct FaultCase {
  const char* name;
  // A plain function pointer, so the table's lambdas can capture nothing; their operands are
  // therefore the variables at namespace scope below.
  void (*operation)();
  const char* className;
  const char* message;
};

// Volatile, so that the operands are read at run time and the compiler cannot work the operations
// out beforehand.
volatile double zero = 0.0;
volatile double infinity = INFINITY;
volatile double largest = DBL_MAX;

class FloatFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(FloatFaults, EndTheRunWithTheirClassAndMessage) {
  const FaultCase& c = GetParam();
  const ConsoleRun run = RunOnConsole("", [&] {
    WriteText("before");
    // Puts "before" on the device ahead of the fault; the exact match below then also shows that
    // "after" was never reached.
    FlushOutput();
    c.operation();
    WriteText("after");
    WriteLineEnd();
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "before");
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport(c.className, c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatFaults,
    testing::Values(FaultCase{"ZeroTimesInfinity", [] { (Extended(zero) * Extended(infinity)).ToDouble(); },
                              "EInvalidOp", "Invalid floating point operation."},
                    FaultCase{"InfinityMinusInfinity", [] { (Extended(infinity) - Extended(infinity)).ToDouble(); },
                              "EInvalidOp", "Invalid floating point operation."},
                    FaultCase{"ZeroOverZero", [] { (Extended(zero) / Extended(zero)).ToDouble(); }, "EInvalidOp",
                              "Invalid floating point operation."},
                    FaultCase{"InfinityOverInfinity", [] { (Extended(infinity) / Extended(-infinity)).ToDouble(); },
                              "EInvalidOp", "Invalid floating point operation."},
                    FaultCase{"FiniteOverZero", [] { (Extended(-3.0) / Extended(zero)).ToDouble(); }, "EZeroDivide",
                              "Floating point division by zero."},
                    FaultCase{"OverflowInExtended",
                              [] {
                                Extended power(largest);
                                for (int i = 0; i < 5; ++i)
                                  power = power * power;  // DBL_MAX^32 is far beyond 1.19e4932
                              },
                              "EOverflow", "Floating point overflow."},
                    FaultCase{"OverflowWhenStored", [] { (Extended(largest) * Extended(2.0)).ToDouble(); }, "EOverflow",
                              "Floating point overflow."}),
    CaseName());

// 10^400 is finite as an Extended but beyond a double's 1.8 x 10^308, so reading succeeds and
// "read " is flushed before the fault.
TEST(FloatFaultsFromInput, TokenBeyondTheDoubleRangeOverflowsWhenStored) {
  const ConsoleRun run = RunOnConsole("1e400 7", [] {
    const Extended value = ReadReal();
    WriteText(value.IsFinite() ? "read " : "infinite ");
    FlushOutput();
    // Called for its fault alone; the value is dropped.
    value.ToDouble();
  });
  EXPECT_EQ(run.output, "read ");
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport("EOverflow", "Floating point overflow."));
}

TEST(FloatFaultsFromInput, TokenBeyondTheExtendedRangeOverflowsAtOnce) {
  // 10^5000 exceeds even the extended range, about 1.19 x 10^4932, and faults inside ReadReal. It
  // needs no CheckIo, because it is a floating-point fault and not an I/O error.
  const ConsoleRun run = RunOnConsole("1e5000", [] { ReadReal(); });
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport("EOverflow", "Floating point overflow."));
}

TEST(FloatFaultsFromInput, InfinitiesAndTinyValuesAreNoFault) {
  // 1e6000 reads as an infinity, unlike the 1e5000 above, which faults. 1e-400 becomes 0 when
  // stored, 4.9e-324 is the smallest subnormal double, and -0e6000 keeps its sign.
  const ConsoleRun run = RunOnConsole("1e6000 -1e6000 1e-400 4.9e-324 -0e6000", [] {
    for (int i = 0; i < 5; ++i) {
      const double value = ReadReal().ToDouble();
      CheckIo();
      WriteReal(value);
    }
    // Infinities take part freely where no NaN arises, on either side of
    // an operation.
    WriteReal((Extended(infinity) * Extended(2.0) + Extended(1.0)).ToDouble());
    // An infinity over zero is an infinity, not the EZeroDivide that a finite number gives.
    WriteReal((Extended(infinity) / Extended(zero)).ToDouble());
    // 3 x infinity is taken away from 1, giving -Inf; the infinity is on the right of the
    // subtraction here.
    WriteReal((Extended(1.0) - Extended(3.0) * Extended(infinity)).ToDouble());
    WriteReal((Extended(infinity) + Extended(infinity)).ToDouble());
    WriteLineEnd();
  });
  EXPECT_EQ(run.status, 0) << run.error;
  const std::string plus = std::string(19, ' ') + "+Inf";
  const std::string minus = std::string(19, ' ') + "-Inf";
  EXPECT_EQ(run.output, plus + minus + " 0.00000000000000E+0000 4.94065645841247E-0324-0.00000000000000E+0000" + plus +
                            plus + minus + plus + "\r\n");
}

TEST(FloatFaultsFromInput, UnderflowAndDenormalsAreNoFault) {
  const ConsoleRun run = RunOnConsole("", [] {
    // 4.9e-324 is 2^-1074. Its half is exact as an Extended and is a tie between 0 and 2^-1074
    // when stored, which goes to the even 0.
    const double tiny = (Extended(4.9e-324) * Extended(0.5)).ToDouble();
    // DBL_MIN / 4 is 2^-1024, a subnormal that a double holds exactly, so it must come out as
    // 5.56E-309 and not be flushed to zero.
    const double subnormal = (Extended(DBL_MIN) / Extended(4.0)).ToDouble();
    WriteReal(tiny);
    WriteReal(subnormal);
    WriteLineEnd();
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, " 0.00000000000000E+0000 5.56268464626800E-0309\r\n");
}

}  // namespace
