// Character classes shared by the number tokens.
#pragma once

constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
