/*
 * Runs a program to its end with the given input and returns its standard output, standard error
 * and exit code. One poll loop serves all three pipes until they are done. If `terminateAfter` is
 * set, the program gets SIGTERM once that text appears in its output, and its input stays open
 * meanwhile.
 */
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testing_support {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                         const std::string& terminateAfter) {
  ProcessResult result;
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return result;
  pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; the caller then sees exit code 127.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Feed the input and drain both outputs together so neither side blocks on a full pipe.
  std::size_t written = 0;
  int inFd = in[1];
  bool keepInput = !terminateAfter.empty(), signalled = false;
  int heldInput = -1;  // the input kept open once written, until the program has exited
  if (input.empty() && !keepInput) {
    close(inFd);
    inFd = -1;
  } else {
    // A blocking write of a large input could stall here while the program waits for its output to
    // be read.
    fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  bool outOpen = true, errOpen = true;
  char buffer[4096];
  while (outOpen || errOpen || inFd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (outOpen) fds[n++] = {out[0], POLLIN, 0};
    if (errOpen) fds[n++] = {err[0], POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    if (poll(fds, static_cast<nfds_t>(n), -1) < 0 && errno != EINTR) break;
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == inFd) {
        ssize_t w = write(inFd, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        // An empty input that must be kept open also passes through here: a write of zero bytes
        // counts as complete.
        if (w < 0 || written == input.size()) {
          if (keepInput) {
            heldInput = inFd;
          } else {
            close(inFd);
          }
          inFd = -1;
        }
        continue;
      }
      ssize_t r = read(fds[i].fd, buffer, sizeof buffer);
      bool isOut = fds[i].fd == out[0];
      if (r <= 0) {
        (isOut ? outOpen : errOpen) = false;
      } else {
        (isOut ? result.out : result.err).append(buffer, static_cast<std::size_t>(r));
        // Searches all output so far, so a text split across two reads is still found. `signalled`
        // keeps the signal to one.
        if (keepInput && !signalled && result.out.find(terminateAfter) != std::string::npos) {
          kill(pid, SIGTERM);
          signalled = true;
        }
      }
    }
  }
  if (inFd >= 0) close(inFd);
  if (heldInput >= 0) close(heldInput);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A program killed by the signal gives -1, while one that handles it and exits gives its own
  // code.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace testing_support
