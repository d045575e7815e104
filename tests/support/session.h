// A long session of answers for the whole program, made from a seed: the
// same bytes on every platform and compiler. The benchmark times the program
// on 20,000 systems of it, and a test checks the output of the first 200.
//
// Each system has 2 to 7 equations, short decimal coefficients (tenths) and
// a diagonal larger than the rest of its row, so the sweeps settle; a tenth
// of the systems have their rows rotated, so the solver exchanges them
// back. The answers come in four layouts: one number per line, a row per
// line, all on one line, or among blank lines with CR LF. The session ends
// with the count 0. Example: SessionAnswers(1, 20240601) is one system of
// answers followed by "0\n".
#pragma once

#include <cstdint>
#include <string>

// The answers to `systems` systems made from `seed`, then the count 0.
std::string SessionAnswers(int systems, std::uint64_t seed);
