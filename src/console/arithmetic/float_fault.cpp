/*
 * Maps each fault to constant class and message strings, which the raising function hands on
 * together with its caller's address.
 */
#include "console/arithmetic/float_fault.h"

#include "model/fault.h"

const char* FloatFaultClass(FloatFault fault) {
  switch (fault) {
    case FloatFault::InvalidOperation: return "EInvalidOp";
    case FloatFault::ZeroDivide: return "EZeroDivide";
    case FloatFault::Overflow: return "EOverflow";
  }
  // Reached only by a value outside the enumerators, which then counts as an invalid operation.
  return "EInvalidOp";
}

const char* FloatFaultMessage(FloatFault fault) {
  switch (fault) {
    case FloatFault::InvalidOperation: return "Invalid floating point operation";
    case FloatFault::ZeroDivide: return "Floating point division by zero";
    case FloatFault::Overflow: return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

__attribute__((noinline)) void RaiseFloatFault(FloatFault fault) {
  // Level 0 is this function's own return address; inlined, it would be that of the enclosing
  // function.
  RaiseFault(FloatFaultClass(fault), FloatFaultMessage(fault), __builtin_return_address(0));
}
