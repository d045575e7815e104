// The command line of a cross-check program, the threads it runs on, and
// the blocks of cases they share.
//
//   PROGRAM [COUNT [SEED]] [--threads=N]
//
// COUNT and SEED default to the program's own; N defaults to 1, so that a
// check started by hand or by ctest takes no more of the machine than it is
// given (tests/CMakeLists.txt passes ctest's count of the test's
// processors). Example: "digits_cross_check 100000000 --threads=8".
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

struct CrossCheckArguments {
  std::uint64_t count;
  std::uint64_t seed;
  unsigned threads = 1;
};

inline CrossCheckArguments ReadCrossCheckArguments(int argc, char** argv, std::uint64_t defaultCount,
                                                   std::uint64_t defaultSeed) {
  constexpr std::string_view ThreadsOption = "--threads=";
  CrossCheckArguments arguments{defaultCount, defaultSeed};
  int position = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(ThreadsOption)) {
      const unsigned long threads = std::strtoul(argv[i] + ThreadsOption.size(), nullptr, 10);
      arguments.threads = threads > 0 ? static_cast<unsigned>(threads) : 1;
    } else if (position++ == 0) {
      arguments.count = std::strtoull(argv[i], nullptr, 10);
    } else {
      arguments.seed = std::strtoull(argv[i], nullptr, 10);
    }
  }
  return arguments;
}

// Runs `work` on `threads` threads at once and waits for all of them.
inline void RunOnThreads(unsigned threads, const std::function<void()>& work) {
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
}

// Cases 0 to count - 1 in blocks of blockSize, each handed to whichever
// thread asks first. A check that draws each block's cases from a stream of
// its own (its seed and the block's number) checks the same cases whatever
// the number of threads.
class SharedBlocks {
 public:
  struct Block {
    std::uint64_t number;
    std::uint64_t first;  // the block's cases are first up to last - 1
    std::uint64_t last;
  };

  SharedBlocks(std::uint64_t count, std::uint64_t blockSize) : count_(count), blockSize_(blockSize) {}

  // The next block, or none once every case has been handed out.
  std::optional<Block> Next() {
    const std::uint64_t number = next_++;
    if (number >= (count_ + blockSize_ - 1) / blockSize_) return std::nullopt;
    const std::uint64_t first = number * blockSize_;
    return Block{number, first, first + std::min(blockSize_, count_ - first)};
  }

 private:
  const std::uint64_t count_;
  const std::uint64_t blockSize_;
  std::atomic<std::uint64_t> next_{0};
};
