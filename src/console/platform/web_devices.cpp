// The standard streams in a WebAssembly build: a host outside the module
// moves the bytes. Under node that host is node's own standard input,
// output and error (web_node_main.js); in a browser it is the page's
// terminal. The functions below are imported from web_host_imports.js,
// which states what the host gives and takes: reads that may wait, writes,
// whether a stream is a terminal, and, where the host asks for them, what
// each solve shows beyond its text (its SolveWitness) and where the
// dialogue stands (its DialogueWitness).
//
// Bytes pass untouched both ways (emscripten's own stdio, which buffers by
// lines and decodes UTF-8, is not used). The streams are always open: node
// puts /dev/null in place of a closed one before the program starts. The
// failure report names the module gauss-seidel and counts code addresses
// from 0: they are offsets into the module's code.
#include "console/platform/web_devices.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "console/platform/standard_devices.h"

extern "C" {
int gauss_seidel_host_read(char* buffer, std::size_t capacity);
int gauss_seidel_host_write(int stream, const char* data, std::size_t length);
int gauss_seidel_host_write_blocks(int stream, const char* data, std::size_t length, std::size_t blockSize);
int gauss_seidel_host_is_terminal(int stream);
int gauss_seidel_host_witnesses_solves();
void gauss_seidel_host_system_exchanged(const double* matrix, std::int32_t rowStride, const double* constants,
                                        const std::int32_t* rowOrder, std::int32_t count, double relaxationFactor,
                                        int pivotMissing, int lastDiagonalZero);
void gauss_seidel_host_unknown_swept(std::int32_t sweep, std::int32_t unknown, double value, double testedDifference,
                                     int withinTolerance, int averaged, double sum, double estimate,
                                     double averagedEstimate);
void gauss_seidel_host_unknown_cut(std::int32_t sweep, std::int32_t unknown, int step, double sum, double estimate);
void gauss_seidel_host_sweep_ended(std::int32_t sweep, int metTolerance);
void gauss_seidel_host_solve_ended(int end);
void gauss_seidel_host_output_reached(double written);
int gauss_seidel_host_witnesses_dialogue();
void gauss_seidel_host_asked(int question, std::int32_t equation, std::int32_t unknown);
void gauss_seidel_host_answered(double value);
void gauss_seidel_host_solution_written(const double* values, std::int32_t count);
void gauss_seidel_host_solve_failure_written(const char* message, std::size_t length);
void gauss_seidel_host_failure_reported(const char* className, std::size_t classLength, const char* message,
                                        std::size_t messageLength, int ioErrorCode);
}

namespace {

constexpr int StandardOutput = 1;
constexpr int StandardError = 2;

// The numbers of Linux's errno that have a meaning of their own; the
// module's <cerrno> numbers errors as WASI does, not as the host reports them.
constexpr int LinuxNotPermitted = 1;       // EPERM
constexpr int LinuxNoSuchFile = 2;         // ENOENT
constexpr int LinuxAccessDenied = 13;      // EACCES
constexpr int LinuxFileTableFull = 23;     // ENFILE
constexpr int LinuxTooManyOpenFiles = 24;  // EMFILE
constexpr int LinuxNoSpaceLeft = 28;       // ENOSPC
constexpr int LinuxQuotaExceeded = 122;    // EDQUOT

DeviceResult ResultOf(int hostResult) {
  if (hostResult < 0) return {0, IoErrorFromHostError(hostResult)};
  return {static_cast<std::size_t>(hostResult), NoIoError};
}

class HostInput : public InputSource {
 public:
  DeviceResult Read(char* buffer, std::size_t capacity) override {
    return ResultOf(gauss_seidel_host_read(buffer, capacity));
  }
};

class HostOutput : public OutputSink {
 public:
  explicit HostOutput(int stream) : stream_(stream) {}

  IoError Open() override { return NoIoError; }
  bool IsTerminal() override { return gauss_seidel_host_is_terminal(stream_) == 1; }
  DeviceResult Write(std::string_view text) override {
    return ResultOf(gauss_seidel_host_write(stream_, text.data(), text.size()));
  }
  // The held blocks cross into the host in one call, which writes each
  // block on its own where a device sees the writes.
  DeviceResult WriteBlocks(std::string_view blocks, std::size_t blockSize) override {
    return ResultOf(gauss_seidel_host_write_blocks(stream_, blocks.data(), blocks.size(), blockSize));
  }

 private:
  int stream_;
};

// Hands each solve's steps to the host, as they happen.
class HostSolveWitness : public SolveWitness {
 public:
  void SystemExchanged(const WitnessedSystem& system) override {
    gauss_seidel_host_system_exchanged(&system.matrix.cells[0][0], MatrixOrder, &system.constants.entries[0],
                                       &system.rowOrder.typedRows[0], system.count, system.relaxationFactor,
                                       system.pivotMissing ? 1 : 0, system.lastDiagonalZero ? 1 : 0);
  }
  void UnknownSwept(const SweptUnknown& unknown) override {
    gauss_seidel_host_unknown_swept(unknown.sweep, unknown.unknown, unknown.value, unknown.testedDifference,
                                    unknown.withinTolerance ? 1 : 0, unknown.averaged ? 1 : 0, unknown.sum,
                                    unknown.estimate, unknown.averagedEstimate);
  }
  void UnknownCut(const CutUnknown& cut) override {
    gauss_seidel_host_unknown_cut(cut.sweep, cut.unknown, static_cast<int>(cut.step), cut.sum, cut.estimate);
  }
  void SweepEnded(std::int32_t sweep, bool metTolerance) override {
    gauss_seidel_host_sweep_ended(sweep, metTolerance ? 1 : 0);
  }
  void SolveEnded(SolveEnd end) override { gauss_seidel_host_solve_ended(static_cast<int>(end)); }
  // A double holds every count of bytes a run can write exactly.
  void OutputReached(std::uint64_t written) override { gauss_seidel_host_output_reached(static_cast<double>(written)); }
};

// Tells the host where the dialogue stands, as it happens.
class HostDialogueWitness : public DialogueWitness {
 public:
  void Asked(const AskedQuestion& asked) override {
    gauss_seidel_host_asked(static_cast<int>(asked.question), asked.equation, asked.unknown);
  }
  void Answered(double value) override { gauss_seidel_host_answered(value); }
  void SolutionWritten(const SolutionVector& solution, std::int32_t count) override {
    gauss_seidel_host_solution_written(&solution.entries[0], count);
  }
  void SolveFailureWritten(std::string_view message) override {
    gauss_seidel_host_solve_failure_written(message.data(), message.size());
  }
  void FailureReported(const Fault& fault) override {
    const std::string_view message = fault.Message();
    gauss_seidel_host_failure_reported(fault.className.data(), fault.className.size(), message.data(), message.size(),
                                       fault.ioErrorCode);
  }
};

}  // namespace

IoError IoErrorFromHostError(int negativeErrno) {
  const int error = -negativeErrno;
  switch (error) {
    case LinuxNoSuchFile: return FileNotFound;
    case LinuxTooManyOpenFiles:
    case LinuxFileTableFull: return TooManyOpenFiles;
    case LinuxAccessDenied:
    case LinuxNotPermitted: return FileAccessDenied;
    case LinuxNoSpaceLeft:
    case LinuxQuotaExceeded: return DiskFull;
    default: return SystemIoError(error);
  }
}

struct StandardStreams::Platform {
  HostInput input;
  HostOutput output{StandardOutput};
  HostOutput error{StandardError};
  HostSolveWitness witness;
  HostDialogueWitness dialogue;
  // Asked once: node's host never asks, the page's always does.
  bool hostWitnessesSolves = gauss_seidel_host_witnesses_solves() == 1;
  bool hostWitnessesDialogue = gauss_seidel_host_witnesses_dialogue() == 1;
};

// The module has no file name of its own, whatever the name it was started by.
StandardStreams::StandardStreams(const char* /*argv0*/) : platform_(std::make_unique<Platform>()) {}

StandardStreams::~StandardStreams() = default;

ConsoleDevices StandardStreams::Devices() const {
  SolveWitness* const witness = platform_->hostWitnessesSolves ? &platform_->witness : nullptr;
  DialogueWitness* const dialogue = platform_->hostWitnessesDialogue ? &platform_->dialogue : nullptr;
  return {platform_->input, platform_->output, platform_->error, "gauss-seidel", nullptr, witness, dialogue};
}
