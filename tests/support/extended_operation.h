// One of the four operations of an Extended backend, named by its sign, for
// tables of cases and benchmarks that name the operation as data:
// ApplyOperation('/', SoftwareExtended(1.0), SoftwareExtended(3.0)) is 1/3.
#pragma once

template <class Number>
Number ApplyOperation(char operation, Number a, Number b) {
  switch (operation) {
    case '+': return a + b;
    case '-': return a - b;
    case '*': return a * b;
    default: return a / b;
  }
}
