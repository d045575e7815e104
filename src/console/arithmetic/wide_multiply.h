// Products and quotients one word wider than 64 bits: the full 128-bit
// product of two 64-bit integers, and the division of a 128-bit integer by
// a 64-bit one. Both work in constant evaluation too (the number forms
// build tables with them at compile time).
//
// Three implementations give the same results: one with the compiler's
// 128-bit integer (wide_multiply_int128.h), the same with the processor's
// own quotient on x86-64 (wide_multiply_x86_64.h), and one from 64-bit
// operations alone (wide_multiply_halves.h). CMake uses the 128-bit integer
// where the compiler has that type on a 64-bit target, and the halves on a
// 32-bit one (wasm32 makes the 128-bit integer of library calls), and
// names the choice in the generated chosen_wide_multiply.h, so no source
// tests for it (cmake/arithmetic.cmake).
//
//   Multiply64x64(0xFFFFFFFFFFFFFFFF, 3)     {high 2, low 0xFFFFFFFFFFFFFFFD}
//       since (2^64 - 1) x 3 = 2 x 2^64 + (2^64 - 3)
//   Divide128By64({1, 0}, 3)                 {quotient 0x5555555555555555, remainder 1}
//       since 2^64 = 3 x 0x5555555555555555 + 1
#pragma once

#include "console/arithmetic/chosen_wide_multiply.h"
#include "console/arithmetic/wide_integer_parts.h"

// Multiply64x64(a, b): the exact product a x b.
using chosen_wide_multiply::Multiply64x64;

// Divide128By64(numerator, divisor): numerator = quotient x divisor +
// remainder, remainder < divisor. The quotient must fit in 64 bits:
// numerator.high < divisor.
using chosen_wide_multiply::Divide128By64;
