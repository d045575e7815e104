// Character classes shared by the number tokens: IsDecimalDigit('7') is
// true, IsDecimalDigit('a') and IsDecimalDigit('.') are false.
#pragma once

constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
