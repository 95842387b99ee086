/*
 * Runs a text script against the application, one command a line. Run splits each line into words,
 * Execute looks the first one up in the command table, and the handler returns an empty string for
 * success or the message to report. Commands that let time pass do so through Step, which runs a
 * single application frame of the length the backend gives; the others act at once and run no
 * frame. Further commands and dump sections can be registered beside the ones the constructor
 * adds.
 */
#include "platform/headless/script_driver.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "platform/time/manual_clock_source.h"

namespace platform {

namespace {
// A '#' starts a comment even inside a word, and without one find gives npos, so the whole line is
// kept. "frames 5 # wait" yields two words; there is no quoting.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Expect(const std::vector<std::string>& args, std::size_t n, const char* usage) {
  return args.size() == n ? std::string() : std::string("usage: ") + usage;
}

// `count` screen coordinates, each a finite number of pixels within reach of a float.
bool ParseScreenPoints(const std::vector<std::string>& args, double* v, std::size_t count) {
  // The count is tested first, so args[i] stays in range. On failure v may already be partly
  // written, and callers must not use it.
  if (args.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!ParseDoubleIn(args[i], -kMaxScriptScreenCoordinate, kMaxScriptScreenCoordinate, v[i])) return false;
  }
  return true;
}
}  // namespace

// The handlers capture this, so they act on this very object and must not be called after it is
// gone.
ScriptDriver::ScriptDriver(Application& app, ScriptableBackend& backend) : app_(app), backend_(backend) {
  AddCommand("frames", "frames N", [this](const auto& a, std::ostream&) {
    long long n = 0;
    if (a.size() != 1 || !ParseIntIn(a[0], 0, kMaxScriptFrames, n)) {
      return "usage: frames N (0 <= N <= " + std::to_string(kMaxScriptFrames) + ")";
    }
    // A quit request ends the loop early, and that still counts as success; Run then sees the
    // request and stops reading.
    for (long long i = 0; i < n && !app_.QuitRequested(); ++i) Step();
    return std::string();
  });
  AddCommand("advance", "advance SECONDS", [this](const auto& a, std::ostream&) {
    double s = 0;
    if (a.size() != 1 || !ParseDoubleIn(a[0], 0, kMaxScriptAdvanceSeconds, s)) {
      return "usage: advance SECONDS (0 <= SECONDS <= " + std::to_string(static_cast<long long>(kMaxScriptAdvanceSeconds)) +
             ")";
    }
    Clock& clock = app_.GetEngine().clock;
    // With game time standing still the loop below would never reach its target. "advance 0" is
    // let through because its loop has nothing to wait for.
    if (clock.TimeScale() <= 0.0f && s > 0) return std::string("advance: game time is stopped (time scale 0)");
    double until = clock.GameTime() + s;
    // A small tolerance keeps "advance 1" at 60 frames despite rounding of the 1/60 s step.
    while (clock.GameTime() < until - 1e-9 && !app_.QuitRequested()) Step();
    return std::string();
  });
  AddCommand("clock", "clock SECONDS", [this](const auto& a, std::ostream&) {
    double s = 0;
    if (a.size() != 1 || !ParseDoubleIn(a[0], -kMaxScriptClockSeconds, kMaxScriptClockSeconds, s)) {
      // The literal is wrapped in std::string because a lambda's return statements must all deduce
      // the same type.
      return std::string("usage: clock SECONDS (at most a century either way)");
    }
    app_.GetEngine().clock.ShiftDeviceClock(s);
    return std::string();
  });
  AddCommand("away", "away SECONDS", [this](const auto& a, std::ostream&) {
    double s = 0;
    if (a.size() != 1 || !ParseDoubleIn(a[0], 0.0, kMaxScriptClockSeconds, s)) {
      return std::string("usage: away SECONDS (0 up to a century)");
    }
    // Only a ManualClockSource can be put to sleep by hand, so with another device clock the
    // command reports an error instead of doing nothing.
    auto* manual = dynamic_cast<ManualClockSource*>(&app_.GetEngine().clock.DeviceClock());
    if (manual == nullptr) return std::string("away: the device clock is not a hand-set one");
    manual->Sleep(s);
    return std::string();
  });
  AddCommand("pause", "pause", [this](const auto& a, std::ostream&) {
    if (auto e = Expect(a, 0, "pause"); !e.empty()) return e;
    app_.NotifyPause(true);
    return std::string();
  });
  AddCommand("resume", "resume", [this](const auto& a, std::ostream&) {
    if (auto e = Expect(a, 0, "resume"); !e.empty()) return e;
    app_.NotifyPause(false);
    return std::string();
  });
  AddCommand("focus", "focus true|false", [this](const auto& a, std::ostream&) {
    if (a.size() != 1 || (a[0] != "true" && a[0] != "false")) return std::string("usage: focus true|false");
    app_.NotifyFocus(a[0] == "true");
    return std::string();
  });
  AddCommand("key", "key escape|back", [this](const auto& a, std::ostream&) {
    if (a.size() != 1 || (a[0] != "escape" && a[0] != "back")) return std::string("usage: key escape|back");
    Key k = a[0] == "escape" ? Key::Escape : Key::Back;
    // Press and release are sent with no frame between them, and none after: a later command has
    // to run the frame that handles them.
    backend_.KeyDown(k);
    backend_.KeyUp(k);
    return std::string();
  });
  AddCommand("tap-screen", "tap-screen X Y", [this](const auto& a, std::ostream&) {
    double v[2];
    if (!ParseScreenPoints(a, v, 2)) return std::string("usage: tap-screen X Y (pixels)");
    Vector2 p{static_cast<float>(v[0]), static_cast<float>(v[1])};
    // Equal end points make Press skip the moves, so a tap takes two frames.
    Press(p, p);
    return std::string();
  });
  AddCommand("drag-screen", "drag-screen X1 Y1 X2 Y2", [this](const auto& a, std::ostream&) {
    double v[4];
    if (!ParseScreenPoints(a, v, 4)) return std::string("usage: drag-screen X1 Y1 X2 Y2 (pixels)");
    Press({static_cast<float>(v[0]), static_cast<float>(v[1])}, {static_cast<float>(v[2]), static_cast<float>(v[3])});
    return std::string();
  });
  AddCommand("dump", "dump [SECTION]", [this](const auto& a, std::ostream& out) {
    if (a.size() > 1) return std::string("usage: dump [SECTION]");
    nlohmann::json all = nlohmann::json::object();
    // Without an argument the dump succeeds whatever is registered; with one, a section must match
    // by exact name. Sections that are not asked for are not evaluated.
    bool found = a.empty();
    for (const auto& [name, section] : sections_) {
      if (!a.empty() && a[0] != name) continue;
      all[name] = section();
      found = true;
    }
    if (!found) return "dump: no section '" + ShortForEcho(a[0]) + "'";
    // Stored texts may hold bytes that are not UTF-8; they are written as replacement characters
    // rather than failing the whole dump.
    out << all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    return std::string();
  });
  AddDumpSection("time", [this] {
    const Clock& c = app_.GetEngine().clock;
    return nlohmann::json{{"frame", c.FrameCount()}, {"gameTime", c.GameTime()}, {"realTime", c.RealTime()},
                          {"timeScale", c.TimeScale()}, {"utcTicks", c.UtcNowTicks()}, {"localTicks", c.LocalNowTicks()}};
  });
}

void ScriptDriver::AddCommand(std::string name, std::string usage, Command command) {
  // A later registration under the same name replaces the earlier one, built-in commands included.
  // A command named "quit" would not be reached, as Execute handles that word before the lookup.
  commands_[std::move(name)] = {std::move(usage), std::move(command)};
}

void ScriptDriver::AddDumpSection(std::string name, DumpSection section) {
  // Replacing in place keeps each name unique and the section at its old position.
  for (auto& s : sections_) {
    if (s.first == name) {
      s.second = std::move(section);
      return;
    }
  }
  sections_.emplace_back(std::move(name), std::move(section));
}

void ScriptDriver::Step() { app_.RunFrame(backend_.WaitForNextFrame()); }

void ScriptDriver::Press(Vector2 from, Vector2 to) {
  constexpr int kMoveFrames = 8;
  backend_.PointerDown(from);
  // Each pointer change gets its own frame, so the application sees the press before the first
  // move and the last move before the release.
  Step();
  if (!(from == to)) {
    // t runs from 1/8 to 1, so the last move lands on the end point: a drag from x 0 to 80 moves
    // to 10, 20 and so on up to 80. With press and release that makes ten frames.
    for (int i = 1; i <= kMoveFrames; ++i) {
      float t = static_cast<float>(i) / kMoveFrames;
      backend_.PointerMove(from + (to - from) * t);
      Step();
    }
  }
  backend_.PointerUp(to);
  Step();
}

std::string ScriptDriver::Execute(const std::vector<std::string>& words, std::ostream& out, bool& quit) {
  // words must not be empty; Run skips blank and comment-only lines before calling.
  if (words[0] == "quit") {
    quit = true;
    return words.size() == 1 ? std::string() : std::string("usage: quit");
  }
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) return "unknown command '" + ShortForEcho(words[0]) + "'";
  std::vector<std::string> args(words.begin() + 1, words.end());
  // An exception from a handler, such as an EntityStoreError, becomes an ordinary script error
  // with its line number instead of ending the process.
  try {
    return it->second.command(args, out);
  } catch (const std::exception& e) {
    return words[0] + " failed: " + ShortForEcho(e.what(), 200);
  }
}

int ScriptDriver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so the number in a message matches the line in the
    // script.
    ++number;
    auto words = Split(line);
    if (words.empty()) continue;
    bool quit = false;
    std::string error = Execute(words, out, quit);
    // Flushed before the error is written, so a command's output comes ahead of its message when
    // both streams share a terminal.
    out.flush();
    if (!error.empty()) {
      err << "script line " << number << ": " << error << std::endl;
      // The first error ends the run: the remaining lines are not read and DeliverQuit is not
      // called.
      return 2;
    }
    if (quit || app_.QuitRequested()) break;
  }
  // The game asked to quit (the back key, a termination signal): it saves as it would on a device.
  // The end of the script or `quit` stops the run as if the process were killed.
  if (app_.QuitRequested()) app_.DeliverQuit();
  return 0;
}

}  // namespace platform
