/*
 * Reads whole files from a folder fixed at compile time, and separately expands line ends in text
 * already loaded.
 */
#include "support/golden_files.h"

#include <fstream>
#include <iterator>

const std::string& GoldenDirectory() {
  static const std::string directory = GAUSS_SEIDEL_GOLDEN_DIR;
  return directory;
}

std::string ReadGolden(const std::string& name) {
  // Binary mode stops Windows from translating line ends.
  std::ifstream file(GoldenDirectory() + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    // Expects bare LF: "a\r\n" would become "a\r\r\n".
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}
