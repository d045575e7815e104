// A session of 200 systems on the real binary: the first 200 of the
// benchmark's session (support/session.h), through pipes. Any change of a
// byte the program writes for them shows in the length or the hash of its
// output, recorded below.
#include "support/session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "harness/run_binary.h"
#include "support/dialogue_texts.h"
#include "support/fnv1a.h"

namespace {

constexpr int SessionSystems = 200;
constexpr std::uint64_t SessionSeed = 20240601;  // the benchmark's
// Recorded from a run of a build whose golden transcripts all pass (and
// whose output for the benchmark's whole session is the one recorded there).
constexpr std::size_t ExpectedOutputBytes = 888145;
constexpr std::uint64_t ExpectedOutputHash = 0x63C968AB9802F781;

TEST(Session, TwoHundredSystemsGiveTheRecordedOutput) {
  RunOptions options;
  options.input = SessionAnswers(SessionSystems, SessionSeed);
  const RunResult result = RunBinary(GAUSS_SEIDEL_BINARY, options);

  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(std::string_view(result.out).ends_with(CountPromptLine));
  EXPECT_EQ(result.out.size(), ExpectedOutputBytes);
  EXPECT_EQ(Fnv1a(result.out), ExpectedOutputHash);
}

}  // namespace
