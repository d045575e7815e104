// The command line of the cross-check programs, `NAME [count [seed]]`: how
// many random cases to check and the seed of their generator, each the
// program's own default where it is not given.
//
// Example: ReadCrossCheckArguments(2, {"digits_cross_check", "500"},
// {1000000, 7}) is {500, 7}.
#pragma once

#include <cstdint>
#include <cstdlib>

struct CrossCheckArguments {
  std::uint64_t count = 0;
  std::uint64_t seed = 0;
};

inline CrossCheckArguments ReadCrossCheckArguments(int argc, char** argv, CrossCheckArguments defaults) {
  return {argc > 1 ? std::strtoull(argv[1], nullptr, 10) : defaults.count,
          argc > 2 ? std::strtoull(argv[2], nullptr, 10) : defaults.seed};
}
