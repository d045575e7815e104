// The whole program against its floor, in CPU time.
//
//   session_bench PROGRAM [OTHER] [--pairs N] [--startup-runs N] [--to-null]
//   session_bench --write-session FILE     (the answers alone, for a profiler)
//
// PROGRAM and OTHER are commands: a program's path, or words separated by
// blanks whose first is found on PATH, such as
// "node build/web/gauss-seidel.js" (the WebAssembly build under node).
//
// Session: 20,000 diagonally dominant systems of 2 to 7 equations, made
// from a fixed seed (3.3 MB of answers in several layouts; a tenth of
// the systems have their rows shuffled, so the solver must exchange them
// back), fed to PROGRAM from a file, its standard output a pipe drained by
// this process. Beside it runs the floor, write_floor, which writes as many
// bytes to the same kind of pipe in 128-byte writes and does nothing else:
// the program can never cost less. The two alternate, N pairs (7), and each
// run's CPU time (the child's rusage: user + system, and user alone) is
// printed with the median of the pairs' ratios.
//
// With --to-null every timed run (the floor's too) writes to /dev/null
// instead of a pipe: what the program itself costs, without a reader's
// share of the machine; the output is still checked on a pipe first, and
// each timed run for its normal end.
//
// Start-up: the answer "0" alone, against `write_floor 2`, a static C
// program that writes two bytes; each sample sums --startup-runs runs (200),
// since one run takes well under a millisecond.
//
// With OTHER (another build of the program: the x87 and the software
// arithmetic, say) each round runs PROGRAM, OTHER and the floor, and the
// median ratio OTHER / PROGRAM is printed too.
//
// Before anything is timed, every program's output for the session is
// checked against the length and FNV-1a hash recorded below, and its
// start-up output against the known text: a build whose output differs
// by one byte is not measured. Every timed run is checked again for its
// byte count, an empty standard error and exit status 0.
//
// Example: session_bench build/bench/gauss-seidel prints, for the session
// and then for the start-up, seven lines like
//   pair 1: program 1.3083 0.4946, floor 0.8778 0.1643
// and then
//   median ratio program / floor: cpu 1.49, user 2.66
// and session_bench build/bench-software/gauss-seidel
// "node build/web/gauss-seidel.js" --startup-runs 20 also the median ratio
// of the WebAssembly build to the native one, like
//   median ratio other / program: cpu 1.85, user 2.40
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "support/dialogue_texts.h"
#include "support/fnv1a.h"
#include "support/session.h"

extern char** environ;

namespace {

// What the program writes for the session below, recorded once from a
// build whose transcripts all pass; any change of the output shows here.
constexpr std::size_t ExpectedSessionBytes = 91061823;
constexpr std::uint64_t ExpectedSessionHash = 0xF69AAA6772544633;
// The start-up's output is the program's first prompt; the session ends
// normally at a count prompt, answered with 0.
constexpr std::string_view StartupOutput = Startup;
constexpr std::string_view SessionEnd = CountPromptLine;

constexpr int SessionSystems = 20000;
constexpr std::uint64_t SessionSeed = 20240601;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "session_bench: %s\n", what.c_str());
  std::exit(1);
}

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

struct CpuTime {
  double total = 0;  // user + system
  double user = 0;
  CpuTime& operator+=(const CpuTime& other) {
    total += other.total;
    user += other.user;
    return *this;
  }
};

struct RunResult {
  CpuTime cpu;
  std::size_t bytes = 0;
  int waitStatus = 0;
  bool errorsWritten = false;
  std::string output;  // only when kept
};

// A program to run: its path or name, then its arguments.
using Command = std::vector<std::string>;

// A temporary file that is removed when it goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string_view contents) {
    const char* directory = std::getenv("TMPDIR");
    path_ = std::string(directory != nullptr ? directory : "/tmp") + "/session_bench.XXXXXX";
    const int fd = mkstemp(path_.data());
    if (fd < 0) Fail("cannot create a file in the temporary directory");
    for (std::size_t done = 0; done < contents.size();) {
      const ssize_t count = write(fd, contents.data() + done, contents.size() - done);
      if (count <= 0) Fail("cannot write " + path_);
      done += static_cast<std::size_t>(count);
    }
    close(fd);
  }
  ~TemporaryFile() { unlink(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }
  off_t Size() const {
    struct stat status {};
    return stat(path_.c_str(), &status) == 0 ? status.st_size : -1;
  }

 private:
  std::string path_;
};

// Where a run's standard output goes.
enum class Output { Pipe, Null };

// Runs `command` with standard input from `inputPath`, standard output a
// pipe that this process drains as fast as it can (or /dev/null), and
// standard error into `errorFile`; returns the child's own CPU time.
RunResult Run(const Command& command, const std::string& inputPath, const TemporaryFile& errorFile, bool keepOutput,
              Output output = Output::Pipe) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) Fail("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
  if (output == Output::Null) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.Path().c_str(), O_WRONLY | O_TRUNC, 0);
  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) Fail("cannot start " + command[0] + ": " + std::strerror(spawned));

  RunResult result;
  static char chunk[1 << 16];
  for (;;) {
    const ssize_t count = read(pipeEnds[0], chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    result.bytes += static_cast<std::size_t>(count);
    if (keepOutput) result.output.append(chunk, static_cast<std::size_t>(count));
  }
  close(pipeEnds[0]);
  rusage usage{};
  while (wait4(child, &result.waitStatus, 0, &usage) < 0) {
    if (errno != EINTR) Fail("cannot wait for " + command[0]);
  }
  result.cpu.total = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  result.cpu.user = Seconds(usage.ru_utime);
  result.errorsWritten = errorFile.Size() != 0;
  return result;
}

bool EndedNormally(const RunResult& result) {
  return WIFEXITED(result.waitStatus) && WEXITSTATUS(result.waitStatus) == 0 && !result.errorsWritten;
}

std::size_t CountOccurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// A command given as one argument: its words, separated by blanks.
Command CommandWords(std::string_view text) {
  Command words;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string Shown(const Command& command) {
  std::string shown;
  for (const std::string& word : command) shown += (shown.empty() ? "" : " ") + word;
  return shown;
}

// The first run of a program on the session, with its whole output looked at.
void CheckSessionOutput(const Command& command, const std::string& inputPath, const TemporaryFile& errorFile) {
  const std::string program = Shown(command);
  const RunResult run = Run(command, inputPath, errorFile, true);
  if (!EndedNormally(run)) Fail(program + " did not end normally on the session");
  const std::uint64_t hash = Fnv1a(run.output);
  const bool asRecorded = run.bytes == ExpectedSessionBytes && hash == ExpectedSessionHash &&
                          std::string_view(run.output).ends_with(SessionEnd);
  std::printf("session output of %s: %zu bytes, %zu trace lines, FNV-1a 0x%016llX, %s\n", program.c_str(), run.bytes,
              CountOccurrences(run.output, ",Coef("), static_cast<unsigned long long>(hash),
              asRecorded ? "as recorded" : "NOT AS RECORDED");
  if (!asRecorded) {
    std::printf("  recorded: %zu bytes, FNV-1a 0x%016llX, ending with the count prompt\n", ExpectedSessionBytes,
                static_cast<unsigned long long>(ExpectedSessionHash));
    Fail(program + " wrote a different session output; nothing is timed");
  }
}

void CheckStartupOutput(const Command& command, const std::string& inputPath, const TemporaryFile& errorFile) {
  const RunResult run = Run(command, inputPath, errorFile, true);
  if (!EndedNormally(run) || run.output != StartupOutput)
    Fail(Shown(command) + " did not start up and end as it should");
}

// A run that is timed: its byte count (on a pipe) and its normal end are
// checked too.
CpuTime TimedRun(const Command& command, const std::string& inputPath, const TemporaryFile& errorFile,
                 std::size_t expectedBytes, Output output) {
  const RunResult run = Run(command, inputPath, errorFile, false, output);
  if (!EndedNormally(run) || (output == Output::Pipe && run.bytes != expectedBytes)) {
    Fail(command[0] + " wrote " + std::to_string(run.bytes) + " bytes instead of " + std::to_string(expectedBytes) +
         " or did not end normally");
  }
  return run.cpu;
}

CpuTime TimedRuns(const Command& command, const std::string& inputPath, const TemporaryFile& errorFile,
                  std::size_t expectedBytes, int runs, Output output) {
  CpuTime sum;
  for (int run = 0; run < runs; ++run) sum += TimedRun(command, inputPath, errorFile, expectedBytes, output);
  return sum;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Ratio(double part, double whole) { return whole > 0 ? part / whole : 0; }

struct Options {
  std::vector<Command> programs;  // PROGRAM, then OTHER if given
  std::string sessionCopy;        // --write-session: where to put the answers
  int pairs = 7;
  int startupRuns = 200;
  Output output = Output::Pipe;  // of the timed runs
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if ((argument == "--pairs" || argument == "--startup-runs") && index + 1 < argc) {
      const int value = std::atoi(argv[++index]);
      if (value < 1) Fail("a count must be 1 or more");
      (argument == "--pairs" ? options.pairs : options.startupRuns) = value;
    } else if (argument == "--to-null") {
      options.output = Output::Null;
    } else if (argument == "--write-session" && index + 1 < argc) {
      options.sessionCopy = argv[++index];
    } else if (!argument.starts_with("--") && options.programs.size() < 2 && !CommandWords(argument).empty()) {
      options.programs.push_back(CommandWords(argument));
    } else {
      Fail("usage: session_bench PROGRAM [OTHER] [--pairs N] [--startup-runs N] [--to-null] | --write-session FILE");
    }
  }
  if (options.programs.empty() && options.sessionCopy.empty())
    Fail("usage: session_bench PROGRAM [OTHER] [--pairs N] [--startup-runs N] [--to-null] | --write-session FILE");
  return options;
}

// One measurement: every program, then the floor, `pairs` times over.
struct Comparison {
  const char* name;
  const std::string* inputPath;
  std::size_t programBytes;
  std::size_t floorBytes;
  int runsPerSample;
};

void Compare(const Options& options, const Comparison& comparison, const TemporaryFile& errorFile) {
  const Command floor = {WRITE_FLOOR, std::to_string(comparison.floorBytes)};
  const std::size_t programCount = options.programs.size();
  std::vector<std::vector<double>> totalRatios(programCount), userRatios(programCount);
  std::vector<double> otherRatios, otherUserRatios;
  std::printf("\n%s, CPU seconds per sample of %d run%s (user + system, user), to %s\n", comparison.name,
              comparison.runsPerSample, comparison.runsPerSample == 1 ? "" : "s",
              options.output == Output::Null ? "/dev/null" : "a pipe");
  for (int pair = 1; pair <= options.pairs; ++pair) {
    std::vector<CpuTime> programTimes;
    for (const Command& program : options.programs) {
      programTimes.push_back(TimedRuns(program, *comparison.inputPath, errorFile, comparison.programBytes,
                                       comparison.runsPerSample, options.output));
    }
    const CpuTime floorTime = TimedRuns(floor, *comparison.inputPath, errorFile, comparison.floorBytes,
                                        comparison.runsPerSample, options.output);
    std::printf("  pair %d:", pair);
    for (std::size_t p = 0; p < programCount; ++p) {
      std::printf(" %s %.4f %.4f,", p == 0 ? "program" : "other", programTimes[p].total, programTimes[p].user);
      totalRatios[p].push_back(Ratio(programTimes[p].total, floorTime.total));
      userRatios[p].push_back(Ratio(programTimes[p].user, floorTime.user));
    }
    std::printf(" floor %.4f %.4f\n", floorTime.total, floorTime.user);
    if (programCount == 2) {
      otherRatios.push_back(Ratio(programTimes[1].total, programTimes[0].total));
      otherUserRatios.push_back(Ratio(programTimes[1].user, programTimes[0].user));
    }
  }
  for (std::size_t p = 0; p < programCount; ++p) {
    std::printf("  median ratio %s / floor: cpu %.2f, user %.2f\n", p == 0 ? "program" : "other",
                Median(totalRatios[p]), Median(userRatios[p]));
  }
  if (programCount == 2) {
    std::printf("  median ratio other / program: cpu %.3f, user %.3f\n", Median(otherRatios), Median(otherUserRatios));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::string input = SessionAnswers(SessionSystems, SessionSeed);
  if (!options.sessionCopy.empty()) {
    // For a profiler or a look at the answers: the session alone, nothing run.
    FILE* copy = std::fopen(options.sessionCopy.c_str(), "wb");
    if (copy == nullptr || std::fwrite(input.data(), 1, input.size(), copy) != input.size() || std::fclose(copy) != 0) {
      Fail("cannot write " + options.sessionCopy);
    }
    return 0;
  }
  const TemporaryFile sessionFile(input);
  const TemporaryFile startupFile("0\n");
  const TemporaryFile errorFile("");
  std::printf("session: %d systems of 2 to 7 equations, %zu bytes of answers\n", SessionSystems, input.size());
  for (const Command& program : options.programs) {
    CheckSessionOutput(program, sessionFile.Path(), errorFile);
    CheckStartupOutput(program, startupFile.Path(), errorFile);
  }
  Compare(options, {"session", &sessionFile.Path(), ExpectedSessionBytes, ExpectedSessionBytes, 1}, errorFile);
  Compare(options, {"start-up", &startupFile.Path(), StartupOutput.size(), 2, options.startupRuns}, errorFile);
  return 0;
}
