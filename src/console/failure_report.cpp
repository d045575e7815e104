/*
 * Builds the report text in a caller's fixed-size buffer and turns a code address into an offset
 * from the image start. FormatFailureReport first works out how much of the module name fits, then
 * appends the pieces in order through ReportText, which tracks the length. No terminator is
 * written, so the returned length delimits the text.
 */
#include "console/failure_report.h"

#include <algorithm>
#include <cstring>

namespace {

class ReportText {
 public:
  explicit ReportText(char* out) : out_(out) {}
  void Add(std::string_view text) {
    // A piece that does not fit is cut, so length_ never passes the capacity and this unsigned
    // subtraction cannot wrap.
    const std::size_t count = std::min(text.size(), FailureReportCapacity - length_);
    std::memcpy(out_ + length_, text.data(), count);
    length_ += count;
  }
  std::size_t Length() const { return length_; }

 private:
  char* out_;
  std::size_t length_ = 0;
};

}  // namespace

std::size_t FormatFailureReport(std::string_view className, std::string_view moduleName, std::uint32_t address,
                                std::string_view message, char* out) {
  // Eight upper-case hexadecimal digits, most significant first.
  char hex[9] = {};
  for (int digit = 0; digit < 8; ++digit) hex[digit] = "0123456789ABCDEF"[(address >> (28 - 4 * digit)) & 0xF];
  const bool endsWithPoint = !message.empty() && message.back() == '.';

  // The module name goes last into a bounded buffer: the rest of the report
  // is reserved first so that a long name cannot push it out.
  static constexpr std::string_view TextAroundTheName[] = {"Exception ", " in module ", " at ",
                                                           ".\r\n",      ".",           "\r\n\r\n"};
  // The optional point is counted even when it is not added. Class EZeroDivide (11) with a
  // 31-character message gives 8 + 11 + 31 + 33 = 83, leaving 429 bytes for the name.
  std::size_t fixedLength = sizeof hex - 1 + className.size() + message.size();
  for (const std::string_view piece : TextAroundTheName) fixedLength += piece.size();
  const std::size_t roomForName = FailureReportCapacity > fixedLength ? FailureReportCapacity - fixedLength : 0;

  ReportText text(out);
  text.Add("Exception ");
  text.Add(className);
  text.Add(" in module ");
  text.Add(moduleName.substr(0, roomForName));
  text.Add(" at ");
  text.Add(hex);
  text.Add(".\r\n");
  text.Add(message);
  if (!message.empty() && !endsWithPoint) text.Add(".");
  text.Add("\r\n\r\n");
  return text.Length();
}

std::uint32_t ImageRelativeAddress(const void* codeAddress, const void* imageStart) {
  const auto offset = reinterpret_cast<std::uintptr_t>(codeAddress) - reinterpret_cast<std::uintptr_t>(imageStart);
  return static_cast<std::uint32_t>(offset);
}
