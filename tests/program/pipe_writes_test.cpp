// How the output reaches a pipe: in blocks of 128 bytes, each a write of
// its own, and what is left in one write at the end. A pipe in packet mode
// (O_DIRECT) keeps each write apart, and each read takes one, so the reads
// of its other end are the program's writes.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "harness/run_binary.h"
#include "support/example_session.h"

namespace {

// The lengths of the writes that reach `readEnd`, until its writers close it.
std::vector<std::size_t> WritesReaching(int readEnd, std::string& bytes) {
  std::vector<std::size_t> lengths;
  char piece[PIPE_BUF];
  for (;;) {
    const ssize_t length = read(readEnd, piece, sizeof piece);
    if (length <= 0) return lengths;
    lengths.push_back(static_cast<std::size_t>(length));
    bytes.append(piece, static_cast<std::size_t>(length));
  }
}

TEST(PipeWrites, EachBlockIsAWriteOfItsOwnAndTheRestOneAtTheEnd) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_DIRECT | O_CLOEXEC), 0);
  std::string output;
  std::vector<std::size_t> lengths;
  std::thread reader([&] { lengths = WritesReaching(ends[0], output); });

  RunOptions options;
  options.input = ExampleSession(3);
  options.stdoutSetup = StreamSetup::FromDescriptor(ends[1]);
  const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);
  close(ends[1]);
  reader.join();
  close(ends[0]);

  const std::string transcript = ExampleTranscript(3);
  ASSERT_EQ(output, transcript);
  std::vector<std::size_t> expected(transcript.size() / OutputBlockSize, OutputBlockSize);
  if (transcript.size() % OutputBlockSize != 0) expected.push_back(transcript.size() % OutputBlockSize);
  EXPECT_EQ(lengths, expected);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
}

}  // namespace
