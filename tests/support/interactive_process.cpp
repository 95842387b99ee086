/*
 * Runs a child program with pipes on its standard input and output, so a test can converse with
 * it. Send writes a line, ReadLineStartingWith buffers output until a matching line arrives, and
 * Finish closes the input, drains the output and collects the exit code. The destructor calls
 * Finish if the test did not.
 */
#include "support/interactive_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

InteractiveProcess::InteractiveProcess(const std::string& program, const std::vector<std::string>& args) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  pid = fork();
  if (pid < 0) return;
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2);
    // The child must not keep its own copy of the input's write end, or it would never see end of
    // input.
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails. Started() is true even so, and Finish then returns 127.
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  in = toChild[1];
  out = fromChild[0];
  // A program that ended must not end the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

InteractiveProcess::~InteractiveProcess() {
  if (pid > 0) Finish();
}

void InteractiveProcess::Send(const std::string& line) {
  if (in < 0) return;
  const std::string text = line + "\n";
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t w = write(in, text.data() + written, text.size() - written);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    written += static_cast<std::size_t>(w);
  }
}

std::string InteractiveProcess::ReadLineStartingWith(const std::string& prefix) {
  char buffer[65536];
  for (;;) {
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      // Lines without the prefix are dropped, so a later call cannot find them.
      if (line.rfind(prefix, 0) == 0) return line;
    }
    if (out < 0) return {};
    ssize_t r = read(out, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      close(out);
      out = -1;
      continue;
    }
    pending.append(buffer, static_cast<std::size_t>(r));
  }
}

int InteractiveProcess::Finish() {
  if (pid <= 0) return -1;
  if (in >= 0) close(in);
  in = -1;
  char buffer[4096];
  // Draining lets a program with much left to print finish instead of blocking on a full pipe.
  while (out >= 0 && read(out, buffer, sizeof buffer) > 0) {
  }
  if (out >= 0) close(out);
  out = -1;
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
