// The golden transcripts, tests/golden/NAME.in, .out, .err and .status:
// where they are and their bytes.
//
// Their expected texts are written with LF line ends; the program ends
// every line with CR LF: WithCrLf(ReadGolden("dialogue_one_system.out"))
// is what the program writes for dialogue_one_system.in.
#pragma once

#include <string>
#include <string_view>

// The folder that holds them.
const std::string& GoldenDirectory();

// The bytes of tests/golden/<name>; empty when there is no such file.
std::string ReadGolden(const std::string& name);

// `text` with every LF made CR LF.
std::string WithCrLf(std::string_view text);
