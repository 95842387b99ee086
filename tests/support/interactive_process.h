#pragma once
// A program driven line by line: a test writes a command, reads the program's answer and decides
// the next command from it, as the headless driver allows (commands run as they arrive). The
// program's standard error is discarded.

#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

class InteractiveProcess {
 public:
  InteractiveProcess(const std::string& program, const std::vector<std::string>& args);
  ~InteractiveProcess();
  InteractiveProcess(const InteractiveProcess&) = delete;
  InteractiveProcess& operator=(const InteractiveProcess&) = delete;

  bool Started() const { return pid > 0; }
  // Writes one line (a newline is added).
  void Send(const std::string& line);
  // The next line of output that starts with `prefix`; empty once the program has ended.
  std::string ReadLineStartingWith(const std::string& prefix);
  // Closes the input and waits: the program's exit code, -1 when killed by a signal.
  int Finish();

 private:
  pid_t pid = -1;
  int in = -1, out = -1;
  std::string pending;
};

}  // namespace testing_support
