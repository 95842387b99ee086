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

// With `terminateAfter` set, the input stays open after it is written, and once the program's output
// holds that text it is sent SIGTERM (as a system ending the app would) and left to exit by itself.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::string& terminateAfter = "");

}  // namespace testing_support
