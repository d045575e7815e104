// The web devices as the program meets them: a whole console run over the
// standard streams of a WebAssembly build, whose host (Module['host'], as
// node's runner or the page gives it) is played here by the test. The bytes
// must pass both ways untouched, the output must be a terminal exactly when
// the host says standard output is one, and every failure the host reports
// must end the run with the text the POSIX build writes in the same
// situation (the host numbers its errors as Linux's errno).
#include "console/platform/web_devices.h"

#include <emscripten.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/platform/standard_devices.h"
#include "dialogue/run_dialogue.h"
#include "support/report_address.h"

namespace {

// A host that gives `input`, then `readEnd` (0, the end, or a negative error
// number) on every later read; whose writes are kept per stream, but those
// to stream `failing`, which give `writeError`; whose stream `terminal`
// alone is a terminal; and which, with `blocksAtOnce`, takes the held
// blocks in one call (writeBlocks), as the page does.
// clang-format off
EM_JS(void, InstallHost,
      (const char* input, int inputLength, int readEnd, int failing, int writeError, int terminal, int blocksAtOnce), {
  const bytes = HEAPU8.slice(input, input + inputLength);
  let position = 0;
  const writes = [[], [], []];
  Module["testHostWrites"] = writes;
  Module["host"] = {
    read: function (into) {
      if (position == bytes.length) return readEnd;
      const count = Math.min(into.length, bytes.length - position);
      into.set(bytes.subarray(position, position + count));
      position += count;
      return count;
    },
    write: function (stream, memory, offset, length) {
      if (stream == failing) return writeError;
      writes[stream].push(memory.slice(offset, offset + length));
      return length;
    },
    isTerminal: function (stream) { return stream == terminal; },
  };
  if (blocksAtOnce) Module["host"].writeBlocks = Module["host"].write;
});

// Adds to the host a `dialogue` that keeps each event as a line of text,
// its values as JSON: "asked count 0 0", "answered 2", "solutionWritten
// [...]", "failureReported {...}".
EM_JS(void, InstallDialogueWitness, (), {
  const events = [];
  Module["testDialogueEvents"] = events;
  const told = function (name) {
    return function () { events.push([name].concat(Array.from(arguments).map(function (value) {
      return typeof value === "object" ? JSON.stringify(value) : String(value);
    })).join(" ")); };
  };
  Module["host"].dialogue = {
    asked: told("asked"),
    answered: told("answered"),
    solutionWritten: told("solutionWritten"),
    solveFailureWritten: told("solveFailureWritten"),
    failureReported: told("failureReported"),
  };
});

// The dialogue's events the host was told, one a line, into `out`; returns the length.
EM_JS(int, CopyDialogueEvents, (char* out, int capacity), {
  const text = Module["testDialogueEvents"].join("\n");
  return stringToUTF8(text, out, capacity);
});

EM_JS(int, HostWriteCount, (int stream), { return Module["testHostWrites"][stream].length; });

// Copies write `index` to `stream` into `out`; returns its length.
EM_JS(int, CopyHostWrite, (int stream, int index, char* out, int capacity), {
  const write = Module["testHostWrites"][stream][index];
  HEAPU8.set(write.subarray(0, capacity), out);
  return write.length;
});
// clang-format on

struct Host {
  std::string input;
  int readEnd = 0;
  int failingStream = -1;
  int writeError = 0;
  int terminal = -1;
  bool blocksAtOnce = false;
};

std::vector<std::string> WritesTo(int stream) {
  std::vector<std::string> writes;
  for (int index = 0; index < HostWriteCount(stream); ++index) {
    char bytes[4096];
    const int length = CopyHostWrite(stream, index, bytes, sizeof bytes);
    writes.emplace_back(bytes, static_cast<std::size_t>(length));
  }
  return writes;
}

std::string AllWrittenTo(int stream) {
  std::string all;
  for (const std::string& write : WritesTo(stream)) all += write;
  return all;
}

// Runs `body` on the web devices over `host`; returns the exit status.
int RunOnHost(const Host& host, const std::function<void()>& body) {
  InstallHost(host.input.data(), static_cast<int>(host.input.size()), host.readEnd, host.failingStream, host.writeError,
              host.terminal, host.blocksAtOnce ? 1 : 0);
  const StandardStreams streams("web_devices_test");
  return RunConsoleProgram(streams.Devices(), body);
}

// Runs the dialogue on `host` with a dialogue witness; returns the events
// the host was told, one a line.
std::string DialogueEventsOnHost(const Host& host, int& status) {
  InstallHost(host.input.data(), static_cast<int>(host.input.size()), host.readEnd, host.failingStream, host.writeError,
              host.terminal, host.blocksAtOnce ? 1 : 0);
  InstallDialogueWitness();
  const StandardStreams streams("web_devices_test");
  status = RunConsoleProgram(streams.Devices(), RunDialogue);
  std::string events(8192, '\0');
  events.resize(static_cast<std::size_t>(CopyDialogueEvents(events.data(), static_cast<int>(events.size()))));
  return events;
}

// Echoes two integers, each after a prompt that ends its statement.
void PromptAndEcho() {
  for (int i = 0; i < 2; ++i) {
    WriteText("? ");
    FlushOutput();
    const std::int32_t value = ReadInteger();
    CheckIo();
    WriteInteger(value, 3);
    WriteLineEnd();
  }
}

TEST(WebDevices, BytesPassUntouchedBothWays) {
  Host host;
  host.input = "7 \xFF\x80\n";
  const int status = RunOnHost(host, [] {
    WriteText("\r\n\x01\xE9\xFF ");
    WriteInteger(ReadInteger(), 0);
    FlushOutput();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(AllWrittenTo(1), "\r\n\x01\xE9\xFF 7");
  EXPECT_EQ(AllWrittenTo(2), "");
}

// Standard output a terminal: every statement's text leaves at once; a
// pipe (standard error the terminal, standard output not): one write at
// the end.
TEST(WebDevices, TheOutputIsATerminalWhenTheHostSaysStandardOutputIsOne) {
  Host terminal;
  terminal.input = "1\n2\n";
  terminal.terminal = 1;
  EXPECT_EQ(RunOnHost(terminal, PromptAndEcho), 0);
  EXPECT_EQ(WritesTo(1), (std::vector<std::string>{"? ", "  1\r\n", "? ", "  2\r\n"}));

  Host pipe = terminal;
  pipe.terminal = 2;
  EXPECT_EQ(RunOnHost(pipe, PromptAndEcho), 0);
  EXPECT_EQ(WritesTo(1), (std::vector<std::string>{"?   1\r\n?   2\r\n"}));
}

// On a pipe the held blocks leave before a read: each in a write of its
// own, unless the host takes them at once; the rest at the end.
TEST(WebDevices, TheHeldBlocksLeaveOneAWriteOrAtOnceWhereTheHostTakesThem) {
  const auto threeHundredBytesThenARead = [] {
    WriteText(std::string(300, 'x'));
    ReadInteger();
    CheckIo();
  };
  Host host;
  host.input = "1\n";
  EXPECT_EQ(RunOnHost(host, threeHundredBytesThenARead), 0);
  std::vector<std::size_t> lengths;
  for (const std::string& write : WritesTo(1)) lengths.push_back(write.size());
  EXPECT_EQ(lengths, (std::vector<std::size_t>{128, 128, 44}));

  host.blocksAtOnce = true;
  EXPECT_EQ(RunOnHost(host, threeHundredBytesThenARead), 0);
  lengths.clear();
  for (const std::string& write : WritesTo(1)) lengths.push_back(write.size());
  EXPECT_EQ(lengths, (std::vector<std::size_t>{256, 44}));
  EXPECT_EQ(AllWrittenTo(1), std::string(300, 'x'));
}

struct HostFailure {
  const char* situation;
  int hostError;        // the negative errno the host reports
  const char* message;  // as the failure report gives it
};

// The situations, with Linux's numbers, and what the POSIX build writes for
// each: a meaning of the table of I/O errors, or the system's own number,
// even where that equals a code of the table.
const HostFailure Failures[] = {
    {"no such file (ENOENT)", -2, "File not found."},
    {"no permission (EPERM)", -1, "File access denied."},
    {"access denied (EACCES)", -13, "File access denied."},
    {"too many open files (EMFILE)", -24, "Too many open files."},
    {"the system's file table full (ENFILE)", -23, "Too many open files."},
    {"a full disk (ENOSPC)", -28, "Disk full."},
    {"a quota exceeded (EDQUOT)", -122, "Disk full."},
    {"a device failure (EIO)", -5, "I/O error 5."},
    {"a pipe whose reader has gone (EPIPE)", -32, "I/O error 32."},
    {"a directory (EISDIR)", -21, "I/O error 21."},
    {"the network down (ENETDOWN)", -100, "I/O error 100."},
};

TEST(WebDevices, AFailedWriteEndsTheRunWithThePosixText) {
  for (const HostFailure& failure : Failures) {
    Host host;
    host.failingStream = 1;
    host.writeError = failure.hostError;
    const int status = RunOnHost(host, [] {
      WriteText("banner");
      WriteLineEnd();
    });
    EXPECT_EQ(status, 1) << failure.situation;
    EXPECT_EQ(WithAddressesMasked(AllWrittenTo(2)), ExpectedReport("EInOutError", failure.message))
        << failure.situation;
  }
}

TEST(WebDevices, AFailedReadEndsTheRunWithThePosixText) {
  for (const HostFailure& failure : Failures) {
    Host host;
    host.input = "4 ";
    host.readEnd = failure.hostError;
    const int status = RunOnHost(host, [] {
      WriteInteger(ReadInteger(), 0);
      ReadInteger();
      CheckIo();
    });
    EXPECT_EQ(status, 1) << failure.situation;
    EXPECT_EQ(AllWrittenTo(1), "4") << failure.situation;
    EXPECT_EQ(WithAddressesMasked(AllWrittenTo(2)), ExpectedReport("EInOutError", failure.message))
        << failure.situation;
  }
}

// The page's host is told where the dialogue stands, in the names and
// shapes web_host_imports.js states; the bytes are those of a host that
// asks nothing.
TEST(WebDevices, AHostWithADialogueIsToldWhereItStands) {
  Host host;
  host.input = "2\n4 1 9\n1 3 5\n2\n1\n2\n0 1 1\n0 2 2\n1\n2\n1 1,5";
  host.terminal = 1;
  int status = -1;
  const std::string events = DialogueEventsOnHost(host, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(
      events,
      "asked count 0 0\nanswered 2\n"
      "asked coefficient 1 1\nanswered 4\nasked coefficient 1 2\nanswered 1\nasked constant 1 0\nanswered 9\n"
      "asked coefficient 2 1\nanswered 1\nasked coefficient 2 2\nanswered 3\nasked constant 2 0\nanswered 5\n"
      "asked factor 0 0\nanswered 2\nasked factor 0 0\nanswered 1\n"
      "solutionWritten [2.00000100469393,0.9999996651020234]\n"
      "asked count 0 0\nanswered 2\n"
      "asked coefficient 1 1\nanswered 0\nasked coefficient 1 2\nanswered 1\nasked constant 1 0\nanswered 1\n"
      "asked coefficient 2 1\nanswered 0\nasked coefficient 2 2\nanswered 2\nasked constant 2 0\nanswered 2\n"
      "asked factor 0 0\nanswered 1\nsolveFailureWritten Erro na  Matriz singular \n"
      "asked count 0 0\nanswered 2\nasked coefficient 1 1\nanswered 1\nasked coefficient 1 2\n"
      "failureReported {\"className\":\"EInOutError\",\"message\":\"Invalid numeric input\",\"ioErrorCode\":106}");

  // Without one, the same bytes; the report's address is that of the code
  // that read, which is not the same code when a witness is told.
  const std::string written = AllWrittenTo(1);
  const std::string report = AllWrittenTo(2);
  EXPECT_EQ(RunOnHost(host, RunDialogue), 1);
  EXPECT_EQ(AllWrittenTo(1), written);
  EXPECT_EQ(WithAddressesMasked(report), WithAddressesMasked(AllWrittenTo(2)));
}

TEST(WebDevices, AReadOfNoBytesIsTheEndOfTheInput) {
  Host host;
  host.input = "5";
  const int status = RunOnHost(host, [] {
    WriteInteger(ReadInteger(), 0);
    WriteInteger(ReadInteger(), 2);
    WriteText(LastReadMetEndOfInput() ? " ended" : " not ended");
    CheckIo();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(AllWrittenTo(1), "5 0 ended");
  EXPECT_EQ(AllWrittenTo(2), "");
}

}  // namespace
