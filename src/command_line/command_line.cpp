/*
 * Turns the argument list into a value saying what to do, without writing anything itself.
 * ActionForArguments settles the case first, then has a text builder make the whole message, which
 * AnswerWithText wraps with its stream and exit status. The texts already hold their CR LF line
 * ends, so they are ready to write as they stand.
 */
#include "command_line/command_line.h"

#include <utility>

namespace {

constexpr std::string_view LineEnd = "\r\n";

constexpr std::string_view HelpText =
    "Usage: gauss-seidel\r\n"
    "       gauss-seidel --version | --help\r\n"
    "\r\n"
    "Solves 2 to 7 simultaneous linear equations by relaxed Gauss-Seidel\r\n"
    "iteration. Without arguments it asks, in Portuguese, for the number of\r\n"
    "equations, each coefficient and constant, and the relaxation factor on\r\n"
    "standard input, and writes every sweep and the solution on standard\r\n"
    "output. A count of 0 or 1 ends it.\r\n"
    "\r\n"
    "  --version  print the version and the arithmetic in use, then exit\r\n"
    "  --help     print this help, then exit\r\n"
    "\r\n"
    "Exit status: 0 at the normal end, 1 after a failure report on standard\r\n"
    "error, 2 for a usage error. See gauss-seidel(1).\r\n";

std::string VersionText(const ProgramIdentity& identity) {
  std::string text = "gauss-seidel ";
  text += identity.version;
  text += LineEnd;
  text += "arithmetic: ";
  text += identity.arithmetic;
  text += LineEnd;
  return text;
}

// An argument holding a line end or an escape sequence must not break the
// message's single line or drive the terminal.
std::string Printable(std::string_view argument) {
  std::string shown(argument);
  for (char& c : shown) {
    // Compared as unsigned, since a signed char from 0x80 up would be negative, count as below
    // 0x20 and turn UTF-8 letters into '?'.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return shown;
}

std::string UsageErrorText(std::string_view argument) {
  std::string text = "gauss-seidel: unexpected argument \"";
  text += Printable(argument);
  text += "\"; try \"gauss-seidel --help\"";
  text += LineEnd;
  return text;
}

CommandLineAction AnswerWithText(std::string text, bool toStandardError, int exitStatus) {
  return {false, std::move(text), toStandardError, exitStatus};
}

}  // namespace

CommandLineAction ActionForArguments(std::span<const std::string_view> arguments, const ProgramIdentity& identity) {
  if (arguments.empty()) return {true, {}, false, 0};
  const std::string_view first = arguments.front();
  const bool firstIsOption = first == "--version" || first == "--help";
  if (!firstIsOption || arguments.size() > 1) {
    // {"--help", "x"} names "x", and {"--help", "--help"} names the second one; {"x", "--help"}
    // names "x". Reading arguments[1] is within range because a known option gets here only when
    // there is more than one argument.
    return AnswerWithText(UsageErrorText(firstIsOption ? arguments[1] : first), true, UsageErrorStatus);
  }
  return AnswerWithText(first == "--version" ? VersionText(identity) : std::string(HelpText), false, 0);
}
