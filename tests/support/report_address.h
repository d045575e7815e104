// The code address in a failure report, the one part of it that depends on
// the build: the eight upper-case hexadecimal digits between " at " and the
// "." that ends the report's first line, as in
// "Exception EOverflow in module gauss-seidel at 0000251F.".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace report_address_detail {

constexpr std::string_view Opening = "Exception ";
constexpr std::string_view BeforeAddress = " at ";
constexpr std::size_t Digits = 8;

// Where the address of a report's first line `line` (without its line end)
// begins, if the line is one and holds an address of the right form.
inline std::optional<std::size_t> AddressIn(std::string_view line) {
  if (!line.starts_with(Opening) || !line.ends_with('.')) return std::nullopt;
  if (line.size() < Opening.size() + BeforeAddress.size() + Digits + 1) return std::nullopt;
  const std::size_t at = line.size() - 1 - Digits;
  if (line.substr(at - BeforeAddress.size(), BeforeAddress.size()) != BeforeAddress) return std::nullopt;
  for (const char c : line.substr(at, Digits)) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return std::nullopt;
  }
  return at;
}

// Calls `found(offset)` for the address of every report in `text`.
template <class Found>
void ForEachAddress(std::string_view text, Found found) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find("\r\n", start), text.size());
    if (const std::optional<std::size_t> at = AddressIn(text.substr(start, end - start))) found(start + *at);
    start = end + 2;
  }
}

}  // namespace report_address_detail

// `text` with the address of every report replaced by "{ADDR}". An address
// of any other form is left as it is, so that a comparison shows it.
inline std::string WithAddressesMasked(std::string text) {
  std::vector<std::size_t> offsets;
  report_address_detail::ForEachAddress(text, [&](std::size_t at) { offsets.push_back(at); });
  for (auto at = offsets.rbegin(); at != offsets.rend(); ++at) {
    text.replace(*at, report_address_detail::Digits, "{ADDR}");
  }
  return text;
}

// The addresses of the reports in `text`, in order.
inline std::vector<std::uint32_t> ReportAddresses(std::string_view text) {
  std::vector<std::uint32_t> addresses;
  report_address_detail::ForEachAddress(text, [&](std::size_t at) {
    addresses.push_back(static_cast<std::uint32_t>(std::stoul(std::string(text.substr(at, 8)), nullptr, 16)));
  });
  return addresses;
}

// The whole report, with its address masked as WithAddressesMasked masks
// it: ExpectedReport("EZeroDivide", "Floating point division by zero.") is
// "Exception EZeroDivide in module gauss-seidel at {ADDR}.\r\nFloating point
// division by zero.\r\n\r\n". `message` is given with its final point.
inline std::string ExpectedReport(std::string_view className, std::string_view message,
                                  std::string_view moduleName = "gauss-seidel") {
  std::string report = "Exception ";
  report += className;
  report += " in module ";
  report += moduleName;
  report += " at {ADDR}.\r\n";
  report += message;
  report += "\r\n\r\n";
  return report;
}
