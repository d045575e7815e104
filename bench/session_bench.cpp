// The whole program against its floor, in CPU time.
//
//   session_bench PROGRAM [OTHER] [--pairs N] [--startup-runs N]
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

extern char** environ;

namespace {

// What the program writes for the session below, recorded once from a
// build whose transcripts all pass; any change of the output shows here.
constexpr std::size_t ExpectedSessionBytes = 91061823;
constexpr std::uint64_t ExpectedSessionHash = 0xF69AAA6772544633;
constexpr std::string_view StartupOutput = "\r\n Solucao Simultanea por Gauss-Seidel\r\n\r\n Quantas Equacoes ? ";
// The normal end: the count prompt, answered with 0.
constexpr std::string_view SessionEnd = "\r\n Quantas Equacoes ? ";

constexpr int SessionSystems = 20000;
constexpr std::uint64_t SessionSeed = 20240601;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "session_bench: %s\n", what.c_str());
  std::exit(1);
}

// SplitMix64: the same numbers on every platform and compiler, unlike the
// standard library's distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // From `low` to `high`, both included.
  int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1)); }

 private:
  std::uint64_t state_;
};

// A number of tenths as a short decimal: 37 is "3.7", -40 is "-4", 5 is "0.5".
std::string TenthsText(int tenths) {
  const int magnitude = std::abs(tenths);
  char text[16];
  const int length =
      magnitude % 10 == 0
          ? std::snprintf(text, sizeof text, "%s%d", tenths < 0 ? "-" : "", magnitude / 10)
          : std::snprintf(text, sizeof text, "%s%d.%d", tenths < 0 ? "-" : "", magnitude / 10, magnitude % 10);
  return std::string(text, static_cast<std::size_t>(length));
}

// One system as its answers, in tenths: the coefficients row by row, each
// row followed by its constant.
struct System {
  int count = 0;
  std::vector<int> rows[7];
  std::string factor;
};

// Off-diagonal coefficients up to 4 in magnitude, each diagonal entry
// larger than the rest of its row together and than 4, so the sweeps
// settle and, whatever the order of the rows, the row exchange puts every
// diagonal entry back in its place.
System MakeSystem(Random& random) {
  static const char* const Factors[] = {"1", "0.9", "1.1", "0.8", "0.6", "0.5", "0.4", "0.3"};
  System system;
  system.count = random.Between(2, 7);
  for (int i = 0; i < system.count; ++i) {
    std::vector<int>& row = system.rows[i];
    int offDiagonal = 0;
    for (int j = 0; j < system.count; ++j) {
      row.push_back(j == i ? 0 : random.Between(-40, 40));
      offDiagonal += std::abs(row.back());
    }
    const int diagonal = std::max(41, offDiagonal + random.Between(1, 2 + offDiagonal / 10));
    row[static_cast<std::size_t>(i)] = random.Between(0, 3) == 0 ? -diagonal : diagonal;
    row.push_back(random.Between(-300, 300));
  }
  if (random.Between(0, 9) == 0) {
    // Any order other than the original one.
    std::rotate(system.rows, system.rows + random.Between(1, system.count - 1), system.rows + system.count);
  }
  system.factor = Factors[random.Between(0, 7)];
  return system;
}

enum class Layout { NumberPerLine, RowPerLine, AllOnOneLine, BlankLinesAndCrLf };

void AppendSystem(std::string& input, const System& system, Layout layout) {
  const bool crLf = layout == Layout::BlankLinesAndCrLf;
  const std::string lineEnd = crLf ? "\r\n" : "\n";
  if (crLf) input += "\r\n\t\r\n";
  input += std::to_string(system.count) + lineEnd;
  for (int i = 0; i < system.count; ++i) {
    for (const int tenths : system.rows[i]) {
      input += TenthsText(tenths);
      switch (layout) {
        case Layout::NumberPerLine: input += "\n"; break;
        case Layout::RowPerLine:
        case Layout::AllOnOneLine: input += " "; break;
        case Layout::BlankLinesAndCrLf: input += "\r\n\r\n  "; break;
      }
    }
    if (layout == Layout::RowPerLine) input.back() = '\n';
  }
  // All on one line, the factor follows the last constant on its line.
  input += system.factor + lineEnd;
}

std::string SessionInput() {
  Random random(SessionSeed);
  std::string input;
  for (int n = 0; n < SessionSystems; ++n) {
    const System system = MakeSystem(random);
    AppendSystem(input, system, static_cast<Layout>(random.Between(0, 3)));
  }
  return input + "0\n";
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  return hash;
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

// Runs `command` with standard input from `inputPath`, standard output a
// pipe that this process drains as fast as it can, and standard error into
// `errorFile`; returns the child's own CPU time.
RunResult Run(const Command& command, const std::string& inputPath, const TemporaryFile& errorFile, bool keepOutput) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) Fail("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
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

// A run that is timed: its byte count and its normal end are checked too.
CpuTime TimedRun(const Command& command, const std::string& inputPath, const TemporaryFile& errorFile,
                 std::size_t expectedBytes) {
  const RunResult run = Run(command, inputPath, errorFile, false);
  if (!EndedNormally(run) || run.bytes != expectedBytes) {
    Fail(command[0] + " wrote " + std::to_string(run.bytes) + " bytes instead of " + std::to_string(expectedBytes) +
         " or did not end normally");
  }
  return run.cpu;
}

CpuTime TimedRuns(const Command& command, const std::string& inputPath, const TemporaryFile& errorFile,
                  std::size_t expectedBytes, int runs) {
  CpuTime sum;
  for (int run = 0; run < runs; ++run) sum += TimedRun(command, inputPath, errorFile, expectedBytes);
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
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if ((argument == "--pairs" || argument == "--startup-runs") && index + 1 < argc) {
      const int value = std::atoi(argv[++index]);
      if (value < 1) Fail("a count must be 1 or more");
      (argument == "--pairs" ? options.pairs : options.startupRuns) = value;
    } else if (argument == "--write-session" && index + 1 < argc) {
      options.sessionCopy = argv[++index];
    } else if (!argument.starts_with("--") && options.programs.size() < 2 && !CommandWords(argument).empty()) {
      options.programs.push_back(CommandWords(argument));
    } else {
      Fail("usage: session_bench PROGRAM [OTHER] [--pairs N] [--startup-runs N] | --write-session FILE");
    }
  }
  if (options.programs.empty() && options.sessionCopy.empty())
    Fail("usage: session_bench PROGRAM [OTHER] [--pairs N] [--startup-runs N] | --write-session FILE");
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
  std::printf("\n%s, CPU seconds per sample of %d run%s (user + system, user)\n", comparison.name,
              comparison.runsPerSample, comparison.runsPerSample == 1 ? "" : "s");
  for (int pair = 1; pair <= options.pairs; ++pair) {
    std::vector<CpuTime> programTimes;
    for (const Command& program : options.programs) {
      programTimes.push_back(
          TimedRuns(program, *comparison.inputPath, errorFile, comparison.programBytes, comparison.runsPerSample));
    }
    const CpuTime floorTime =
        TimedRuns(floor, *comparison.inputPath, errorFile, comparison.floorBytes, comparison.runsPerSample);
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
  const std::string input = SessionInput();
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
