// The three floating-point faults that end the program.
//
// Invalid operation (0/0, inf/inf, inf - inf, 0 x inf), division of a
// finite non-zero number by zero, and overflow (a result beyond the
// extended range, or a finite value beyond the double range when it is
// stored) stop the run through the failure report. Underflow, denormal
// operands and inexact results are never faults.
#pragma once

enum class FloatFault { InvalidOperation, ZeroDivide, Overflow };

// Raises the fault as a Fault value (model/fault.h) with its class and
// message; RaiseFloatFault(FloatFault::ZeroDivide) ends the run with
// "Exception EZeroDivide ..." and "Floating point division by zero.". The
// address in the report is that of the code that called this, so it must
// not be inlined.
[[noreturn]] void RaiseFloatFault(FloatFault fault);

// The report's class and message for each fault, e.g. "EZeroDivide" and
// "Floating point division by zero".
const char* FloatFaultClass(FloatFault fault);
const char* FloatFaultMessage(FloatFault fault);
