#pragma once
// ScriptDriver: runs a headless game from a script, one command a line ('#' starts a comment).
//
// Commands are read and executed one at a time as they arrive and every output line is flushed, so
// a test can drive the game interactively through a pipe. Built-in commands:
//   frames N      run N frames of the backend's fixed step (game and real time)
//   advance S     run frames until S seconds of game time have passed
//   clock S       move the device clock by S seconds (may be negative) without running frames, as a
//                 player setting the clock does: real time does not move
//   away S        S seconds of real time pass without frames, as while the application is
//                 suspended: the device clock and real time both move on
//   pause|resume  the application pause notification, delivered when the command runs (as an
//                 operating system's callback would be, between frames)
//   focus B       the focus notification, B is true or false, delivered likewise
//   key K         press and release the back key (K is escape or back) over the next two frames
//   tap-screen X Y, drag-screen X1 Y1 X2 Y2   the pointer in screen pixels (runs the frames it takes)
//   dump [NAME]   one line of JSON with every dump section (or the one named)
//   quit          stop at once
// Others are added by the game. A bad command, or a number out of the range a command can act on,
// stops the run with its line number and exit code 2; echoed words are cut short.
// The run ends at the end of the script without saving anything more, as if the system had killed
// the process, so a second run on the same data shows exactly what the game persisted.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script_args.h"

namespace platform {

class ScriptDriver {
 public:
  // A command returns an error message, empty on success; it may write lines to `out`.
  using Command = std::function<std::string(const std::vector<std::string>& args, std::ostream& out)>;
  using DumpSection = std::function<nlohmann::json()>;

  ScriptDriver(Application& app, ScriptableBackend& backend);

  void AddCommand(std::string name, std::string usage, Command command);
  void AddDumpSection(std::string name, DumpSection section);

  // Runs commands until the input ends or `quit`; returns the process exit code.
  int Run(std::istream& in, std::ostream& out, std::ostream& err);

  // Runs one frame of the backend's step (used by commands that wait for something).
  void Step();
  // Presses at `from`, moves to `to` over a few frames and releases there, a frame per event, as a
  // finger would; from == to is a tap.
  void Press(Vector2 from, Vector2 to);
  ScriptableBackend& Backend() { return backend_; }
  Application& App() { return app_; }

 private:
  struct Entry {
    std::string usage;
    Command command;
  };
  std::string Execute(const std::vector<std::string>& words, std::ostream& out, bool& quit);

  Application& app_;
  ScriptableBackend& backend_;
  std::map<std::string, Entry> commands_;
  std::vector<std::pair<std::string, DumpSection>> sections_;
};

}  // namespace platform
