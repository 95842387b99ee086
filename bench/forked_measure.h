#pragma once
// The game runs once per process, so a benchmark that needs a fresh game each time measures in a
// forked child: `measure` runs there and its result (a plain value) comes back through a pipe; the
// child then ends without the game's teardown. False when the child failed or sent nothing.

#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

template <class Result, class Measure>
bool MeasureInForkedChild(Measure measure, Result& out) {
  static_assert(std::is_trivially_copyable_v<Result>);
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    bool ok = false;
    const Result result = measure(ok);
    const bool sent = write(fds[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    _exit(sent && ok ? 0 : 1);
  }
  close(fds[1]);
  const bool got = child > 0 && read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  close(fds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
