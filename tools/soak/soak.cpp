// quenby_soak: plays the game headless through its script driver, kills it with SIGKILL at random
// moments (some inside a save, through QUENBY_SOAK_KILL_IN_COMMIT), restarts it on the same data
// folder and checks what a player must never lose:
//   - the game starts again and its stored player record reads as JSON (nothing set aside as
//     damaged);
//   - the stored city holds no two entities on one cell, none outside the grid, none twice;
//     every stored entity is back on the grid after the start, on an open cell;
//   - no world's experience, nor the city's worth (sum of 2^level, crates counting 1), is below
//     what the last save the harness saw complete held; no world's gold is below it by more than
//     the purchases counted since cost when the harness made them, and each of those purchases
//     brought its crate (no gold spent without the crate; a purchase seen live takes its price
//     and drops its crate together, so no crate comes without the gold either);
//   - a start that comes within two minutes of the last pause or save pays no offline gold.
// Every run draws from one seed; a failure prints the seed and the kill it happened at, and
// `quenby_soak --game G --seed S --kills K` replays it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/preferences_store.h"
#include "platform/time/date_time.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kRecordKey = "Data/defaultPlayerData";
constexpr const char* kDamagedKey = "Data/defaultPlayerData.damaged";
constexpr double kMinimumTimeAway = 120.0;
constexpr std::int64_t kStartUtcTicks = 639'020'000'000'000'000;  // late 2025

struct Failure {
  std::string what;
};

// One running game with its script input and dump output.
class Game {
 public:
  Game(const std::string& program, const std::vector<std::string>& args, const std::string& killInCommit) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw Failure{"pipe failed"};
    pid_ = fork();
    if (pid_ < 0) throw Failure{"fork failed"};
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      const int devNull = ::open("/dev/null", O_WRONLY);
      if (devNull >= 0) dup2(devNull, 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      if (!killInCommit.empty()) setenv("QUENBY_SOAK_KILL_IN_COMMIT", killInCommit.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~Game() {
    Kill();
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
  }

  // False when the game is gone (killed in a commit, or exited).
  bool Send(const std::string& line) {
    const std::string text = line + "\n";
    return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  // The next output line; nothing when the game ended first.
  std::optional<std::string> ReadLine() {
    for (;;) {
      const auto end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      pollfd fd{out_, POLLIN, 0};
      if (poll(&fd, 1, 60'000) <= 0) return std::nullopt;
      char chunk[65536];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  std::optional<json> Dump(const std::string& section) {
    if (!Send("dump " + section)) return std::nullopt;
    const auto line = ReadLine();
    if (!line) return std::nullopt;
    json parsed = json::parse(*line, nullptr, false);
    if (parsed.is_discarded()) throw Failure{"a dump is not JSON: " + line->substr(0, 200)};
    return parsed[section];
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
};

// What a stored record promises.
struct Promise {
  double gold[2] = {0, 0};
  double experience[2] = {0, 0};
  double worth = 0;
  int purchases = 0;  // every building bought so far, over both worlds
};

int PurchasesOf(const json& record) {
  int total = 0;
  if (!record.contains("buildingPurchaseCount")) return 0;
  for (const auto& [id, count] : record["buildingPurchaseCount"].items()) total += count.get<int>();
  return total;
}

Promise PromiseOf(const json& record) {
  Promise p;
  for (int w = 0; w < 2; ++w) {
    const json& world = record["NewWorldData"][static_cast<std::size_t>(w)];
    p.gold[w] = world.value("Currency", 0.0);
    p.experience[w] = world.value("Exp", 0.0);
    for (const json& b : world["Buildings"]) {
      p.worth += b.value("IsCrate", false) ? 1.0 : std::ldexp(1.0, b.value("Level", 0));
    }
  }
  p.purchases = PurchasesOf(record);
  return p;
}

void Require(bool ok, const std::string& what) {
  if (!ok) throw Failure{what};
}

// The stored city: cells, bounds and ids.
void CheckStoredCity(const json& record) {
  Require(record.is_object() && record.contains("NewWorldData") && record["NewWorldData"].size() == 2,
          "the stored record has not two worlds");
  std::set<int> ids;
  for (int w = 0; w < 2; ++w) {
    std::set<std::pair<int, int>> cells;
    for (const json& b : record["NewWorldData"][static_cast<std::size_t>(w)]["Buildings"]) {
      const int x = b["GridPosition"].value("x", -1), y = b["GridPosition"].value("y", -1);
      Require(x >= 0 && y >= 0 && x < 6 && y < 8, "a stored building is outside the grid: " + b.dump());
      Require(cells.insert({x, y}).second, "two stored buildings on one cell: " + b.dump());
      const int id = b.value("EntityId", -1);
      if (id >= 0) Require(ids.insert(id).second, "a stored entity id is used twice: " + b.dump());
    }
  }
}

// The started game's grids against the stored record.
void CheckRestoredCity(const json& record, const json& worlds) {
  for (int w = 0; w < 2; ++w) {
    const json& grid = worlds["worlds"][static_cast<std::size_t>(w)];
    std::set<std::pair<int, int>> open;
    for (const json& c : grid["grid"]["cells"]) {
      if (c.value("unlocked", false)) open.insert({c["x"].get<int>(), c["y"].get<int>()});
    }
    std::set<std::pair<int, int>> taken;
    for (const json& e : grid["entities"]) {
      const std::pair<int, int> cell{e["x"].get<int>(), e["y"].get<int>()};
      Require(taken.insert(cell).second, "two entities on one cell after the start");
      Require(open.count(cell) == 1, "an entity on a locked cell after the start: " + e.dump());
    }
    const std::size_t stored = record["NewWorldData"][static_cast<std::size_t>(w)]["Buildings"].size();
    Require(grid["entities"].size() >= stored, "a stored building was lost on the start");
  }
}

std::string IsoOf(std::int64_t utcTicks) { return platform::FormatIso8601(utcTicks, 0); }

class Soak {
 public:
  Soak(std::string program, fs::path data, std::uint64_t seed)
      : program_(std::move(program)), data_(std::move(data)), rng_(seed) {}

  // One life of the game: check what the last kill left, start, check the start, play, kill.
  void Life(int index) {
    // The stored state as the killed game left it, read before the next start can change it.
    std::optional<json> stored;
    std::optional<std::int64_t> awaySince;
    {
      auto opened = platform::PreferencesStore::Open(data_ / "preferences.db");
      Require(opened.store != nullptr, "the store does not open: " + opened.error);
      Require(opened.store->GetString(kDamagedKey, "").empty(), "a stored record was set aside as damaged");
      const std::string text = opened.store->GetString(kRecordKey, "");
      if (!text.empty()) {
        json parsed = json::parse(text, nullptr, false);
        Require(!parsed.is_discarded(), "the stored record is not JSON");
        CheckStoredCity(parsed);
        const Promise now = PromiseOf(parsed);
        CheckAgainstPromise(now);
        for (int w = 0; w < 2; ++w) {
          Require(now.experience[w] >= promise_.experience[w], "experience went back past a finished save");
        }
        Require(now.worth >= promise_.worth, "the city lost worth that a finished save held: " +
                                                 std::to_string(promise_.worth) + " then " +
                                                 std::to_string(now.worth) + " in " + text);
        promise_ = now;
        stored = parsed;
        if (!planted_) {
          Plant(*opened.store, parsed);
          planted_ = true;
        }
      }
      for (const char* key : {"quit_time", "last_seen_time"}) {
        const std::string moment = opened.store->GetString(key, "");
        if (moment.empty()) continue;
        const auto ticks = platform::LocalTicksFromBinary(std::stoll(moment), 0);
        if (ticks && (!awaySince || *ticks > *awaySince)) awaySince = ticks;
      }
    }

    // The next start: soon after the kill, or after a longer absence, or with the clock set back.
    const int pick = Uniform(0, 9);
    const double gap = pick < 5 ? Uniform(0, 60) : pick < 8 ? Uniform(121, 40'000) : -Uniform(60, 7200);
    deviceUtc_ += platform::TicksFromSeconds(gap);
    std::vector<std::string> args{"--headless", "--data-dir", data_.string(),    "--seed",
                                  std::to_string(Uniform(1, 1 << 30)), "--clock", IsoOf(deviceUtc_),
                                  "--script",   "-"};
    // A player past the whole tutorial: its lessons drop and buy on their own, which the harness
    // would count as moves it never made.
    if (index == 0) {
      args.insert(args.end(), {"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"});
    }
    // Not in the first life: its first commit holds the options the later starts rely on.
    const bool inCommit = index > 0 && Uniform(0, 2) == 0;
    Game game(program_, args, inCommit ? std::to_string(Uniform(1, 12)) : std::string());

    const auto player = game.Dump("player");
    const auto worlds = player ? game.Dump("worlds") : std::nullopt;
    if (!player || !worlds) {
      // Killed by the knob in a commit of the start itself: also a kill, checked by the next life.
      Require(inCommit, "the game did not start");
      return;
    }
    if (stored) {
      CheckRestoredCity(*stored, *worlds);
      const bool soon = awaySince && platform::SecondsFromTicks(deviceUtc_ - *awaySince) <= kMinimumTimeAway;
      if (soon) {
        Require((*player)["NewWorldData"][0].value("Currency", 0.0) == promise_.gold[0],
                "a start soon after the last save paid offline gold");
      }
    }
    Play(game, *worlds);
    game.Kill();
  }

 private:
  // Gold may fall below the promise only by what the purchases counted since cost, and every one
  // of them holds its crate in the city's worth.
  void CheckAgainstPromise(const Promise& now) {
    Require(now.purchases >= promise_.purchases, "a purchase count went back past a finished save");
    double spent[2] = {0, 0};
    for (int n = promise_.purchases + 1; n <= now.purchases; ++n) {
      const auto cost = costs_.find(n);
      Require(cost != costs_.end(), "a purchase the harness never made: " + std::to_string(n));
      spent[cost->second.first] += cost->second.second;
    }
    for (int w = 0; w < 2; ++w) {
      Require(now.gold[w] >= promise_.gold[w] - spent[w] - 1e-6 * promise_.gold[w],
              "gold went back past a finished save: " + std::to_string(promise_.gold[w]) + " then " +
                  std::to_string(now.gold[w]) + " with " + std::to_string(spent[w]) + " spent");
    }
    Require(now.worth >= promise_.worth + (now.purchases - promise_.purchases),
            "gold spent without the crate: " + std::to_string(now.purchases - promise_.purchases) +
                " purchases, worth " + std::to_string(promise_.worth) + " then " + std::to_string(now.worth));
  }

  // Once, in the first stored record: gold to buy with in both worlds and the first world at the
  // level that opens the second, so purchases and world changes happen from the next life on.
  void Plant(platform::PreferencesStore& store, json record) {
    record["NewWorldData"][0]["Currency"] = 2.0e5;
    record["NewWorldData"][1]["Currency"] = 2.0e5;
    record["NewWorldData"][0]["Exp"] = 13000;
    store.SetString(kRecordKey, record.dump());
    Require(store.Save(), "the planted record does not save");
    promise_ = PromiseOf(record);
  }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

  // Random play until the kill moment: crates opened, merges, pauses, clock changes, frames.
  void Play(Game& game, json worlds) {
    const int steps = Uniform(1, 12);
    for (int i = 0; i < steps; ++i) {
      const int action = Uniform(0, 11);
      std::string command;
      if (action <= 2) {
        const int frames = Uniform(1, 900);
        command = "frames " + std::to_string(frames);
        deviceUtc_ += platform::TicksFromSeconds(frames / 60.0);
      } else if (action <= 5) {
        command = TapOrMerge(game, worlds);
      } else if (action == 6) {
        command = "pause\nframes 2\nresume";
      } else if (action == 7) {
        const int shift = Uniform(-3600, 3600);
        command = "clock " + std::to_string(shift);
        deviceUtc_ += platform::TicksFromSeconds(shift);
      } else if (action == 10) {
        if (!Buy(game)) return;
        continue;
      } else if (action == 11) {
        if (!ChangeWorld(game)) return;
        continue;
      } else {
        const auto saved = game.Dump("saved");
        if (!saved) return;  // killed in a commit
        // What a save the harness saw complete holds; the next start may not lose it.
        if (saved->is_object()) promise_ = PromiseOf(*saved);
        const auto now = game.Dump("worlds");
        if (!now) return;
        worlds = *now;
        continue;
      }
      if (command.empty()) continue;
      std::istringstream lines(command);
      for (std::string line; std::getline(lines, line);) {
        if (!game.Send(line)) return;
      }
    }
    // The kill comes at a random moment of whatever the game is doing.
    if (!game.Send("frames " + std::to_string(Uniform(1, 200)))) return;
    usleep(static_cast<useconds_t>(Uniform(0, 30'000)));
  }

  // Opens the shop, buys a row the gold affords (when one does) and closes it again. A purchase
  // takes its price from the displayed world's gold and drops its crate in the same moment.
  // False when the game is gone.
  bool Buy(Game& game) {
    if (!game.Send("tap-ui Canvas/bottom_panel_view/Bar/ShopButton") || !game.Send("frames 20")) return false;
    const auto shop = game.Dump("shop");
    if (!shop) return false;
    std::vector<std::string> affordable;
    for (const json& item : (*shop)["items"]) {
      if (item.value("state", "") == "purchasable") affordable.push_back(item.value("name", ""));
    }
    if (!affordable.empty()) {
      const int w = shop->value("world", 0);
      const auto before = game.Dump("player");
      if (!before) return false;
      const std::string row = affordable[static_cast<std::size_t>(Uniform(0, static_cast<int>(affordable.size()) - 1))];
      if (!game.Send("tap-ui Canvas/shop_panel_view/Card/Content/List/Items/" + row + "/BuyButton")) return false;
      const auto after = game.Dump("player");
      if (!after) return false;
      const Promise a = PromiseOf(*before), b = PromiseOf(*after);
      if (b.purchases == a.purchases) {
        Require(b.gold[w] >= a.gold[w], "gold spent without a purchase");
      } else {
        Require(b.purchases == a.purchases + 1, "one tap bought more than once");
        Require(b.gold[w] < a.gold[w], "the crate without the gold");
        Require(b.worth >= a.worth + 1, "gold spent without the crate");
        costs_[b.purchases] = {w, a.gold[w] - b.gold[w]};
        ++purchasesMade_;
      }
    }
    return game.Send("tap-ui Canvas/shop_panel_view/Card/CloseButton") && game.Send("frames 20");
  }

  // A tap on one of the world buttons (the locked one only shakes). False when the game is gone.
  bool ChangeWorld(Game& game) {
    const auto before = game.Dump("navigation");
    if (!before) return false;
    const bool toSecond = Uniform(0, 1) == 0;
    if (!game.Send(std::string("tap-ui Canvas/HUD/") + (toSecond ? "WorldSecondButton" : "WorldFirstButton")) ||
        !game.Send("frames " + std::to_string(Uniform(1, 120)))) {
      return false;
    }
    const auto after = game.Dump("navigation");
    if (!after) return false;
    if (after->value("activeWorld", 0) != before->value("activeWorld", 0)) ++worldChanges_;
    return true;
  }

  // A tap on a crate, or a drag between two equal buildings of the displayed world.
  std::string TapOrMerge(Game& game, const json& worlds) {
    const auto navigation = game.Dump("navigation");
    if (!navigation) return "";
    const int shown = navigation->value("activeWorld", 0);
    const json& entities = worlds["worlds"][static_cast<std::size_t>(shown)]["entities"];
    std::vector<const json*> crates;
    std::map<std::string, std::vector<const json*>> equal;
    for (const json& e : entities) {
      if (e.value("kind", "") == "crate") crates.push_back(&e);
      else equal[e.value("buildingId", "") + "/" + std::to_string(e.value("level", 0))].push_back(&e);
    }
    for (const auto& [key, list] : equal) {
      if (list.size() >= 2 && Uniform(0, 1) == 0) {
        const json& a = *list[0];
        const json& b = *list[1];
        return "drag-cell " + std::to_string(shown) + " " + std::to_string(a["x"].get<int>()) + " " + std::to_string(a["y"].get<int>()) + " " +
               std::to_string(b["x"].get<int>()) + " " + std::to_string(b["y"].get<int>());
      }
    }
    if (crates.empty()) return "frames 60";
    const json& c = *crates[static_cast<std::size_t>(Uniform(0, static_cast<int>(crates.size()) - 1))];
    return "tap-cell " + std::to_string(shown) + " " + std::to_string(c["x"].get<int>()) + " " + std::to_string(c["y"].get<int>());
  }

  std::string program_;
  fs::path data_;

 public:
  const Promise& LastPromise() const { return promise_; }
  int PurchasesMade() const { return purchasesMade_; }
  int WorldChangesSeen() const { return worldChanges_; }

 private:
  std::mt19937_64 rng_;
  std::int64_t deviceUtc_ = kStartUtcTicks;
  Promise promise_;
  bool planted_ = false;
  // What each purchase the harness made cost, by the purchase count it reached: world and gold.
  std::map<int, std::pair<int, double>> costs_;
  int purchasesMade_ = 0;
  int worldChanges_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string program;
  std::uint64_t seed = 1;
  int kills = 500;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--game") program = argv[i + 1];
    else if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (a == "--kills") kills = std::atoi(argv[i + 1]);
  }
  // A game killed in a commit closes its input; writing to it must fail, not end the harness.
  signal(SIGPIPE, SIG_IGN);
  if (program.empty()) {
    std::cerr << "usage: quenby_soak --game PATH [--seed N] [--kills N]\n";
    return 2;
  }
  const fs::path data = fs::temp_directory_path() / ("quenby-soak-" + std::to_string(getpid()));
  fs::remove_all(data);
  Soak soak(program, data, seed);
  int kill = 0;
  try {
    for (; kill < kills; ++kill) soak.Life(kill);
    soak.Life(kills);  // the last kill's restart is checked too
  } catch (const Failure& f) {
    std::cerr << "quenby_soak: FAILED after kill " << kill << ": " << f.what << "\n"
              << "replay: quenby_soak --game " << program << " --seed " << seed << " --kills " << kill + 1
              << "\n(data kept in " << data.string() << ")\n";
    return 1;
  }
  fs::remove_all(data);
  std::cout << "quenby_soak: " << kills << " kills, 0 failures (seed " << seed << "); the city's worth "
            << soak.LastPromise().worth << ", gold " << soak.LastPromise().gold[0] << ", experience "
            << soak.LastPromise().experience[0] << "; " << soak.PurchasesMade() << " purchases, "
            << soak.WorldChangesSeen() << " world changes\n";
  return 0;
}
