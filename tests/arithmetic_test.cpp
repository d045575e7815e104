// The arithmetic on its own: a fault is raised as a value that names its
// class, message and the code that raised it, with no console beneath.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <string>

#include "console/arithmetic/extended.h"
#include "model/fault.h"
#include "support/case_name.h"

namespace {

// Each row pairs an operation that must fault with the class name and message expected of the
// fault. The operation is held as a callable so that it runs inside the test's try block, not
// while the table is being built.
struct FaultCase {
  const char* name;
  std::function<void()> operation;
  const char* className;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RaisedFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(RaisedFaults, CarryTheirClassMessageAndAddress) {
  try {
    GetParam().operation();
    // Reached only when the operation returns normally; FAIL records the failure and returns from
    // the test without throwing.
    FAIL() << "no fault was raised";
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.className, GetParam().className);
    EXPECT_EQ(fault.Message(), GetParam().message);
    // Only presence is checked, since a code address changes from build to build.
    EXPECT_NE(fault.codeAddress, nullptr);
  }
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, RaisedFaults,
    testing::Values(FaultCase{"ZeroOverZero", [] { Extended(0.0) / Extended(0.0); }, "EInvalidOp",
                              "Invalid floating point operation"},
                    FaultCase{"ZeroTimesInfinity", [] { Extended(-0.0) * Extended(Infinity); }, "EInvalidOp",
                              "Invalid floating point operation"},
                    FaultCase{"FiniteOverZero", [] { Extended(1.0) / Extended(-0.0); }, "EZeroDivide",
                              "Floating point division by zero"},
                    FaultCase{"StoreBeyondTheDoubleRange", [] { (Extended(DBL_MAX) + Extended(DBL_MAX)).ToDouble(); },
                              "EOverflow", "Floating point overflow"},
                    FaultCase{"DecimalBeyondTheExtendedRange", [] { Extended::FromDecimal(false, "1", 5000); },
                              "EOverflow", "Floating point overflow"}),
    CaseName());

}  // namespace
