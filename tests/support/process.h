#pragma once
// Runs a program with arguments and a text on its standard input; collects its exit code and both
// output streams. For tests that drive the game executable from outside, as a player's device would.

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exitCode = -1;  // -1 when the program could not be started or was killed by a signal
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input);

}  // namespace testing_support
