// How this machine starts the programs the build makes: the words put
// before the program's path when a test starts it as a child process.
//
// Contract:
// - On a native build there are none: the program is started directly.
// - On a cross build they are the emulator that ctest also runs the test
//   programs with (CMAKE_CROSSCOMPILING_EMULATOR), handed over at build
//   time as GAUSS_SEIDEL_LAUNCHER, a list of C string literals. The first
//   word is a full path, since it is started without a search of PATH.
//   Here the kernel cannot start an aarch64 program by itself, so a test
//   harness that itself runs under the emulator must start the program
//   through it too.
// - A measurement of the child process then covers the emulator as well
//   (tests/CMakeLists.txt defines GAUSS_SEIDEL_EMULATED for such a build).
//
// - A web build's tests start `node .../gauss-seidel.js`: the launcher is
//   node (tests/CMakeLists.txt, web/CMakeLists.txt).
//
// Example (the aarch64 build):
//   ProgramLauncher() == {"/usr/bin/qemu-aarch64", "-L", "/usr/aarch64-linux-gnu"}
//   // the program starts as: /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu .../gauss-seidel
#pragma once

#include <string>
#include <vector>

// A web build's program runs under node (GAUSS_SEIDEL_UNDER_NODE), which puts
// /dev/null in place of a closed standard stream before the program starts,
// and whose own memory grows as it compiles the program's busiest code.
#ifdef GAUSS_SEIDEL_UNDER_NODE
inline constexpr bool ProgramRunsUnderNode = true;
#else
inline constexpr bool ProgramRunsUnderNode = false;
#endif

// A build that hands over no launcher starts the program directly.
#ifndef GAUSS_SEIDEL_LAUNCHER
#define GAUSS_SEIDEL_LAUNCHER
#endif

inline const std::vector<std::string>& ProgramLauncher() {
  static const std::vector<std::string> words{GAUSS_SEIDEL_LAUNCHER};
  return words;
}
