#include "app/pacing_simulator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/session.h"
#include "framework/common/svg_plot.h"
#include "game/bootstrap/driver_commands.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/main.h"
#include "game/data/data_provider.h"
#include "game/data/scene_tags.h"
#include "game/entities/frozen_house_component.h"
#include "game/entities/game_entity.h"
#include "game/economy/no_coin_effects.h"
#include "game/economy/party_house_controller.h"
#include "game/economy/soft_currency_generation_controller.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "game/rules/production_rules.h"
#include "game/ui/quenby_navigation_controller.h"
#include "game/worlds/w_grid_controller.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script_driver.h"
#include "platform/headless/widget_commands.h"
#include "platform/scene/camera.h"
#include "platform/ui/rect_transform.h"

using namespace platform;

namespace {

// A binary fraction of a second, so sums of frames are exact (see the header comment).
constexpr double kFrame = 1.0 / 64.0;
constexpr double kLookSeconds = 1.0;    // how often the player looks at the board
constexpr double kSampleSeconds = 60.0;  // a table row a minute of play
constexpr int kActionsPerLook = 4;
constexpr int kSettleFrames = 128;  // the longest wait for the interface to come to rest
constexpr double kSoonSeconds = 0.25;  // a delayed call due this soon is part of what settles
constexpr int kLevelColumns = 30;
constexpr std::array<WorldType, 2> kWorlds{WorldType::First, WorldType::Second};

struct Schedule {
  double playSeconds;  // 0: plays without a break
  double everySeconds;
  bool shops;
};

// The daily visitor shops: its one visit is when a day's offline pay can be spent. The casual
// player, back six times a day, only opens and merges.
Schedule ScheduleFor(const std::string& policy) {
  if (policy == "casual") return {600.0, 4 * 3600.0, false};
  if (policy == "idle") return {300.0, 24 * 3600.0, true};
  return {0.0, 0.0, true};
}

struct Sample {
  double time;  // seconds of device time since the install
  double played;
  int level;
  int experience;
  double gold;
  double goldPerSecond;
  std::array<int, kLevelColumns> byLevel{};
  int purchases;
  int prestige;
};

std::string Clock(double seconds) {
  const long s = std::lround(seconds);
  char buffer[32];
  if (s >= 86400) {
    std::snprintf(buffer, sizeof buffer, "%ldd %02ld:%02ld", s / 86400, s % 86400 / 3600, s % 3600 / 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s % 3600 / 60, s % 60);
  }
  return buffer;
}

class Simulation {
 public:
  Simulation(const AppOptions& options, Engine& engine, Application& app, HeadlessBackend& backend, Main& game)
      : options_(options), engine_(engine), app_(app), driver_(app, backend), game_(game),
        provider_(*game.GetDataProvider()), schedule_(ScheduleFor(options.policy)) {
    RegisterDriverCommands(driver_, engine);
    RegisterWidgetCommands(driver_, widgetNotes_);
  }

  void Run() {
    // The floating coin over every payout is only a picture, and its tweens would keep every frame
    // busy; the payouts themselves are untouched.
    for (World* world : Main::Worlds()) {
      if (world && world->SoftCurrGenController) world->SoftCurrGenController->SetCoinEffectPlayer(noCoins_);
    }
    const double total = *options_.simulateDays * 86400.0;
    Note();
    if (schedule_.playSeconds <= 0.0) {
      Play(total);
    } else {
      while (Elapsed() < total && !app_.QuitRequested() && !Done()) {
        Play(std::min(schedule_.playSeconds, total - Elapsed()));
        if (Elapsed() < total) Away(std::min(schedule_.everySeconds - schedule_.playSeconds, total - Elapsed()));
      }
    }
    Sample(true);
  }

  bool Write(const std::filesystem::path& dir, std::ostream& summary, double wallSeconds) const {
    for (WorldType w : kWorlds) {
      std::ofstream csv(dir / (w == WorldType::First ? "world1.csv" : "world2.csv"));
      csv << "time_s,played_s,real_level,experience,gold,gold_per_second";
      for (int l = 0; l < kLevelColumns; ++l) csv << ",buildings_level_" << l;
      csv << ",purchases,prestige\n";
      for (const auto& s : samples_[Index(w)]) {
        csv << s.time << ',' << s.played << ',' << s.level << ',' << s.experience << ',' << s.gold << ','
            << s.goldPerSecond;
        for (int n : s.byLevel) csv << ',' << n;
        csv << ',' << s.purchases << ',' << s.prestige << '\n';
      }
      if (!csv) return false;
    }
    const bool hours = *options_.simulateDays > 0.5;
    const double unit = hours ? 3600.0 : 60.0;
    const std::string axis = hours ? "hours since install" : "minutes since install";
    SvgPlot level("Real level over time (" + options_.policy + ")", axis, "real level");
    SvgPlot gold("Gold per second (" + options_.policy + ")", axis, "gold per second", true);
    SvgPlot wait("Wait for each level (" + options_.policy + ")", "real level", "minutes since the level before");
    for (WorldType w : kWorlds) {
      const std::string name = w == WorldType::First ? "first world" : "second world";
      SvgPlot::Series l{name, {}, true}, g{name, {}, false}, d{name, {}, false};
      for (const auto& s : samples_[Index(w)]) {
        // The second world is drawn from its opening on; its rows before show only the locked world.
        if (w == WorldType::Second && (!opened_[1] || s.time < openedAt_)) continue;
        l.points.emplace_back(s.time / unit, s.level);
        g.points.emplace_back(s.time / unit, s.goldPerSecond);
      }
      const auto& reached = reached_[Index(w)];
      for (auto it = reached.begin(); it != reached.end(); ++it) {
        if (it == reached.begin()) continue;
        d.points.emplace_back(it->first, (it->second - std::prev(it)->second) / 60.0);
      }
      level.Add(l), gold.Add(g), wait.Add(d);
    }
    for (auto [file, plot] : {std::pair{"level.svg", &level}, {"gold_per_second.svg", &gold}, {"level_wait.svg", &wait}}) {
      std::ofstream svg(dir / file);
      svg << plot->ToSvg();
      if (!svg) return false;
    }

    summary << "policy " << options_.policy << ", videos " << (options_.acceptVideos ? "accepted" : "declined") << ", "
            << *options_.simulateDays << " days, seed " << options_.seed
            << ": " << frames_ << " frames in " << wallSeconds << " s\n";
    for (WorldType w : kWorlds) {
      summary << (w == WorldType::First ? "first world" : "second world") << " real level (time since install):";
      for (auto [lvl, t] : reached_[Index(w)]) summary << ' ' << lvl << '@' << Clock(t);
      summary << '\n';
    }
    summary << "second world opens: " << (opened_[1] ? Clock(openedAt_) : std::string("not within the run")) << '\n';
    summary << "first prestige offered (real level " << World::PrestigeMaxLevel
            << "): " << (prestigeAt_ >= 0 ? Clock(prestigeAt_) : std::string("not within the run")) << '\n';
    for (WorldType w : kWorlds) {
      const auto& s = samples_[Index(w)].back();
      summary << (w == WorldType::First ? "first world" : "second world") << " at the end: real level " << s.level
              << ", gold " << SvgPlot::TickText(s.gold) << ", " << SvgPlot::TickText(s.goldPerSecond)
              << " gold/s, crate taps " << cratesOpened_[Index(w)] << ", merges " << merges_[Index(w)]
              << ", purchases " << purchases_[Index(w)] << '\n';
    }
    summary << "rewarded videos watched: " << videos_ << '\n';
    summary << "played " << Clock(played_) << " of " << Clock(Elapsed()) << '\n';
    return true;
  }

 private:
  static std::size_t Index(WorldType w) { return w == WorldType::First ? 0 : 1; }
  double Elapsed() const { return engine_.clock.RealTime() + away_; }
  World* WorldOf(WorldType w) const { return Main::Worlds()[Index(w)]; }
  bool Open(WorldType w) const { return w == WorldType::First || opened_[1]; }
  // --until-second-world: the run has answered its question.
  bool Done() const { return options_.untilSecondWorld && opened_[1]; }

  // Plays for `seconds` of game time: the player looks at the board on every whole second.
  void Play(double seconds) {
    const double end = engine_.clock.RealTime() + seconds;
    // A termination signal ends the run early; what was gathered so far is still written.
    while (engine_.clock.RealTime() < end && !app_.QuitRequested() && !Done()) {
      const double now = engine_.clock.RealTime();
      if (now >= nextLook_) {
        Look();
        nextLook_ = std::floor(engine_.clock.RealTime() / kLookSeconds) * kLookSeconds + kLookSeconds;
        continue;
      }
      Step(FramesUntil(std::min({end, nextLook_, NextSampleAt()})));
    }
  }

  void Away(double seconds) {
    app_.NotifyPause(true);
    engine_.clock.ShiftDeviceClock(seconds);
    away_ += seconds;
    app_.NotifyPause(false);
  }

  // Quiet: game and real time run together, so the loop can foresee when tweens and delayed calls
  // act.
  bool Quiet() const { return engine_.clock.TimeScale() == 1.0f; }

  // How many frames the next frame may stand for. Something that happens (a payout falls due, the
  // crate timer runs out, a tween's step ends) happens in a frame of its own, of the ordinary length,
  // so whatever it starts counts the same first frame as when every frame is stepped; the joined
  // frame covers the quiet frames before it. `limit` (the player's next look, the session's end) is
  // reached exactly: the player acts between frames.
  int FramesUntil(double limit) const {
    const double now = engine_.clock.GameTime();
    double frames = std::max(1.0, std::ceil((limit - engine_.clock.RealTime()) / kFrame - 1e-9));
    if (options_.everyFrame || !Quiet() || afterEvent_) return 1;
    frames = std::min(frames, Application::kMaxFrameSeconds / kFrame);
    // The first frame at or past `seconds` from now holds the event; the frames before it join.
    auto before = [](double seconds) { return std::ceil(seconds / kFrame - 1e-9) - 1.0; };
    // The tween manager ends a step up to its tolerance early; a little earlier still is safe.
    frames = std::min(frames, before(engine_.tweens.SecondsToNextStepEnd() - 1e-5));
    frames = std::min(frames, before(engine_.delayedCalls.SecondsToNextDue() - 1e-5));
    // A party ends once the device clock passes its end: the first frame past it ends a join, as
    // the party's houses stop doubling their pay there.
    const double partyLeft =
        static_cast<double>(provider_.GetPlayerData().PartyEndTime() - engine_.clock.LocalNowTicks()) / 1e7;
    if (partyLeft >= 0.0) frames = std::min(frames, std::floor(partyLeft / kFrame) + 1.0);
    for (WorldType w : kWorlds) {
      World* world = WorldOf(w);
      if (!world || !Open(w)) continue;
      for (GameEntity* e : world->WorldManager.GetAllSoftCurrGenEntities()) {
        if (!e->hasWorld() || e->world().WorldType != w || !e->hasBuilding()) continue;
        // A payout starts nothing that counts time (its floating coin is off), so it may fall in
        // the joined frame's last moment.
        frames = std::min(frames, before(e->softCurrencyGenerator().nextSoftCurrGenTime - now));
      }
      // A payout's refresh of the shop (prices, items, the shop button's notice) runs in the first
      // frame past its moment, a frame of its own.
      if (const SoftCurrencyGenerationController* pay = world->SoftCurrGenController.Get()) {
        if (const std::optional<double> left = pay->SecondsToShopUpdate()) {
          frames = std::min(frames, std::floor(std::max(0.0, *left) / kFrame - 1e-9));
        }
      }
      // A running party's notes fly at intervals of the device clock, each picking its target at
      // random, in the first frame past the interval. That frame is one of its own: a note's flight
      // starts there, and a joined frame would count as its first step. A party the next frame
      // starts counts its interval from there (0 left); a note overdue (the device clock moved on
      // while the game was away) comes in the next frame. Only the second world's production
      // runs that check.
      if (const PartyHouseController* party = world->PartyHouseController.Get(); party && w == WorldType::Second) {
        if (const std::optional<double> left = party->SecondsToNextNote()) {
          frames = std::min(frames, std::floor(std::max(0.0, *left) / kFrame));
        }
      }
      if (CrateSpawnController* spawner = world->CrateSpawnController.Get()) {
        // The timer is read before the frame's time is added: the frame that first reads it past
        // the interval drops the crate, and is the first after the joined one. A faster-crates
        // boost that runs out within the join only makes the interval longer.
        const double left = spawner->SpawnInterval() - spawner->TimeCounter();
        frames = std::min(frames, std::floor(left / kFrame - 1e-9) + 1.0);
      }
    }
    return static_cast<int>(std::max(1.0, frames));
  }

  // A frame in which a tween's step ends or a delayed call falls due is followed by one of the
  // ordinary length: what that moment started (a new object's first update, a hand-back the next
  // frame makes) acts there, as it does frame by frame.
  void Step(int frames) {
    const double length = frames * kFrame + 1e-5;
    afterEvent_ = engine_.tweens.SecondsToNextStepEnd() <= length || engine_.delayedCalls.SecondsToNextDue() <= length;
    app_.RunFrame(frames * kFrame);
    ++frames_;
    played_ += frames * kFrame;
    Note();
  }

  // When the next row a minute of play falls due, on the game's clock: a frame ends there, so the
  // row shows the same moment however frames are joined.
  double NextSampleAt() const { return engine_.clock.RealTime() + std::max(kFrame, nextSample_ - played_); }

  // Level changes, the second world's opening and the table's rows.
  void Note() {
    for (WorldType w : kWorlds) {
      const int level = provider_.GetRealPlayerLevel(w);
      auto& reached = reached_[Index(w)];
      if (!reached.contains(level) && (w == WorldType::First || opened_[1])) {
        reached[level] = Elapsed();
        if (level >= World::PrestigeMaxLevel && prestigeAt_ < 0) prestigeAt_ = Elapsed();
        Sample(false);
      }
    }
    if (!opened_[1] && provider_.GetRealPlayerLevel(WorldType::First) >= World::SunsetWorldActivationLevel) {
      opened_[1] = true;
      openedAt_ = Elapsed();
      reached_[1][provider_.GetRealPlayerLevel(WorldType::Second)] = Elapsed();
    }
    if (played_ >= nextSample_) {
      nextSample_ += kSampleSeconds;
      Sample(false);
    }
  }

  void Sample(bool) {
    for (WorldType w : kWorlds) {
      ::Sample s{};
      s.time = Elapsed();
      s.played = played_;
      s.level = provider_.GetRealPlayerLevel(w);
      const PlayerNewWorldData& data = provider_.GetPlayerData().WorldData(w);
      s.experience = data.Exp();
      s.gold = provider_.GetPlayerSoftCurrency(w);
      s.prestige = data.PrestigeState();
      for (auto [id, count] : provider_.GetPlayerData().BuildingPurchaseCount()) {
        if ((id.rfind("sunset_", 0) == 0) == (w == WorldType::Second)) s.purchases += count;
      }
      const SoftCurrencyGenFactory* table = provider_.GetSoftCurrencyGenFactory();
      if (World* world = WorldOf(w); world && table) {
        for (GameEntity* e : world->WorldManager.GetAllBuildingEntities(w)) {
          if (!e->hasBuilding() || e->hasCrate() || e->hasMysteryBox()) continue;
          const int level = e->building().level;
          if (level >= 0 && level < kLevelColumns) ++s.byLevel[level];
          if (!e->hasSoftCurrencyGenerator()) continue;
          const bool fun = e->hasPartyHouse() && e->partyHouse().HavingFun;
          const double payout = production_rules::Payout(data.PrestigeBonus(), fun,
                                                         production_rules::TableValue(*table, w, level));
          s.goldPerSecond += production_rules::GoldPerMinute(payout, e->softCurrencyGenerator().softCurrencyGenPeriod) / 60.0;
        }
      }
      samples_[Index(w)].push_back(s);
    }
  }

  // The player's look at the board: in each open world, closes what covers it, then opens landed
  // crates and merges equal pairs, one action at a time.
  void Look() {
    ++lookCount_;
    CloseViews();
    TakeOffers();
    const WorldType here = World::ActiveWorld();
    if (PlayIn(here)) return;
    // Nothing to do here: over to the other world when something waits there.
    for (WorldType w : kWorlds) {
      if (w == here || !Open(w) || !Act(w, true)) continue;
      World::SetActiveWorld(w);
      Settle();
      PlayIn(w);
      return;
    }
  }

  // Opens, merges and (a player who shops, every ten seconds in each world, when the gold pays for
  // something) shops in the displayed world; whether anything was done.
  bool PlayIn(WorldType w) {
    int actions = 0;
    while (actions < kActionsPerLook && Act(w, false)) ++actions;
    long& shopped = lastShopLook_[Index(w)];
    if (schedule_.shops && lookCount_ - shopped >= 10 && provider_.CanPurchaseAnyBuilding()) {
      shopped = lookCount_;
      Buy(w);
      ++actions;
    }
    return actions > 0;
  }

  // Closes what covers the board; a player who accepts videos first watches the one a panel
  // offers (the bigger one where there are two).
  void CloseViews() {
    QuenbyNavigationController* navigation = game_.GetNavigationController();
    std::vector<std::string> watched;  // one video a panel: a panel that stays open after it closes
    for (int guard = 0; navigation && !navigation->Stack().empty() && guard < 8; ++guard) {
      const std::string view = navigation->Stack().back()->viewId;
      const std::string card = "Canvas/" + view + "/Card/";
      const bool again = std::find(watched.begin(), watched.end(), view) != watched.end();
      if (options_.acceptVideos && !again && (Watch(card + "ExtraVideoButton") || Watch(card + "VideoButton"))) {
        watched.push_back(view);
      } else {
        navigation->CloseCurrentView();
      }
      Settle();
    }
  }

  // Presses a video button when it is shown and nothing covers it; the advert stand-in is told to
  // complete the video, as the driver's `ad success` does.
  bool Watch(const std::string& button) {
    SceneObject* object = FindObjectByPath(engine_.GetScene(), button);
    if (!object || !object->ActiveInHierarchy() || !engine_.ui.TapProblem(*object).empty()) return false;
    Command("ad success");
    Command("tap-ui " + button);
    ++videos_;
    return true;
  }

  // The HUD's video offers (double production in the first world, faster crates in the second),
  // when shown, each again once the boost it gave has run out (the offers stay shown while a boost
  // runs, to lengthen it); their panels' videos are then watched by CloseViews.
  void TakeOffers() {
    if (!options_.acceptVideos) return;
    struct Offer {
      const char* button;
      double boostSeconds;
    };
    static constexpr std::array<Offer, 2> kOffers{{{"Canvas/HUD/DoubleGold/Offer/Button", 2 * 3600.0 + 300.0},
                                                   {"Canvas/HUD/FasterCrates/Offer/Button", 900.0}}};
    for (std::size_t i = 0; i < kOffers.size(); ++i) {
      const char* offer = kOffers[i].button;
      if (played_ < offerAgainAt_[i]) continue;
      SceneObject* object = FindObjectByPath(engine_.GetScene(), offer);
      if (!object || !object->ActiveInHierarchy() || !engine_.ui.TapProblem(*object).empty()) continue;
      offerAgainAt_[i] = played_ + kOffers[i].boostSeconds;
      Command(std::string("tap-ui ") + offer);
      Settle();
      CloseViews();
    }
  }

  // Frames until nothing moves or is about to happen (a camera move, a panel's transition, a list
  // filling), at most two seconds. Calls due later (a waiting crate's next shake) are not waited
  // for. Moving stops only in a frame of its own, so joined frames stop where single ones do.
  void Settle() {
    auto busy = [&] {
      return engine_.tweens.ActiveCount() > 0 || engine_.delayedCalls.SecondsToNextDue() <= kSoonSeconds || !Quiet();
    };
    const double end = engine_.clock.RealTime() + kSettleFrames * kFrame;
    while (busy() && engine_.clock.RealTime() < end) Step(FramesUntil(std::min(end, NextSampleAt())));
  }

  // Where the widget at a scene path was laid out last; null for none.
  const UIRect* ScreenRectOf(const std::string& path) const {
    SceneObject* object = FindObjectByPath(engine_.GetScene(), path);
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    return rect ? &rect->ScreenRect() : nullptr;
  }

  // A driver command, as a script would give it; its output.
  std::string Command(const std::string& line) {
    const std::int64_t before = engine_.clock.FrameCount();
    std::istringstream in(line + "\n");
    std::ostringstream out, err;
    driver_.Run(in, out, err);
    const double frames = static_cast<double>(engine_.clock.FrameCount() - before);
    frames_ += static_cast<long>(frames);
    played_ += frames * kFrame;
    afterEvent_ = true;  // the command's last frame may have started something
    Note();
    return out.str();
  }

  // Buys the highest building the shop offers that the gold pays for, through the shop button and
  // the item's buy button, when a cell is free for its crate.
  void Buy(WorldType w) {
    World* world = WorldOf(w);
    if (!world || !world->CrateSpawnController || !world->CrateSpawnController->HasFreeSpawnPoint({1, 1})) return;
    Command("tap-ui Canvas/bottom_panel_view/Bar/ShopButton");
    Settle();
    const std::string root = std::string("Canvas/") + (w == WorldType::First ? "shop_panel_view" : "shop_panel_view_Second");
    Command("tap-ui " + root + "/Card/Content/Tabs/ResidentialTab");
    Settle();
    try {
      const nlohmann::json shop = nlohmann::json::parse(Command("dump shop"))["shop"];
      if (shop["gift"].value("ready", false)) {
        Command("tap-ui " + root + "/Card/Content/GiftButton");
        Settle();
        CloseViews();  // the gift's "SUCCESS!"
        Command("tap-ui Canvas/bottom_panel_view/Bar/ShopButton");
        Settle();
      }
      std::string best;
      for (const auto& item : shop.value("items", nlohmann::json::array())) {
        if (item.value("state", "") == "purchasable") best = item.value("name", "");
      }
      if (!best.empty()) {
        // The list shows a few rows: the wanted row's button is scrolled into the list's frame
        // first, as a finger would, so the tap lands on it.
        const std::string list = root + "/Card/Content/List";
        const std::string button = list + "/Items/" + best + "/BuyButton";
        for (int attempt = 0; attempt < 3; ++attempt) {
          const UIRect* frame = ScreenRectOf(list);
          const UIRect* target = ScreenRectOf(button);
          if (!frame || !target) break;
          const double centre = target->Center().y;
          const double low = frame->y + target->height, high = frame->Bottom() - target->height;
          if (centre >= low && centre <= high) {
            Command("tap-ui " + button);
            ++purchases_[Index(w)];
            Settle();
            break;
          }
          const double shift = frame->Center().y - centre;
          Command("drag-ui " + list + " 0 " + std::to_string(static_cast<int>(shift)));
          Settle();
        }
      }
    } catch (const nlohmann::json::exception&) {
      // A shop that did not open leaves nothing to read; the next look tries again.
    }
    widgetNotes_.str("");
    CloseViews();
  }

  // One action in world `w`: opens a crate that has landed, else merges an equal pair. A dry run
  // only says whether there is one (and notes the crates it sees, as a look does).
  bool Act(WorldType w, bool dryRun) {
    World* world = WorldOf(w);
    if (!world) return false;
    std::vector<GameEntity*> buildings;
    for (GameEntity* e : world->WorldManager.GetAllGridEntities(w)) {
      if (!e->hasGrid() || !e->hasView()) continue;
      ObjectRef view = e->view().view;
      if (!view || engine_.tweens.IsTweening(view)) continue;  // still falling or moving
      if (e->hasCrate() || e->hasMysteryBox()) {
        // A crate takes a second to fall and cannot be opened before it lands: one seen at an
        // earlier look (a second ago) is down.
        if (!seenCrates_.contains(e) || seenCrates_[e] >= lookCount_) {
          seenCrates_.emplace(e, lookCount_);
          continue;
        }
        if (dryRun) return true;
        seenCrates_.erase(e);
        const bool box = e->hasMysteryBox();
        Tap(*world, e->grid().gridPosition);
        ++cratesOpened_[Index(w)];
        // A box's panel spins before it shows the roll; closing it then keeps the roll.
        if (box) {
          Settle();
          CloseViews();
        }
        return true;
      }
      const bool frozen = e->hasFrozenHouse() && e->frozenHouse().State() == FrozenHouseState::Frozen;
      if (e->hasBuilding() && !frozen) buildings.push_back(e);
    }
    std::map<std::string, GameEntity*> seen;
    for (GameEntity* e : buildings) {
      const BuildingComponent& b = e->building();
      if (!provider_.GetBuildingDataByTypeAndLevel(b.buildingType, w, b.level + 1)) continue;  // the top of its family
      auto [it, fresh] = seen.emplace(b.id, e);
      if (fresh) continue;
      if (dryRun) return true;
      Drag(*world, e->grid().gridPosition, it->second->grid().gridPosition);
      ++merges_[Index(w)];
      return true;
    }
    return false;
  }

  Vector2 Screen(World& world, DovraIntVector2 cell) const {
    auto* object = engine_.GetScene().FindWithTag(SceneTags::MAIN_CAMERA);
    auto* camera = object ? object->GetComponent<Camera>() : nullptr;
    if (!camera) return {};
    return camera->WorldToScreenPoint(world.GridController->GetCellPosition(cell), engine_.screenSize);
  }
  void Tap(World& world, DovraIntVector2 cell) {
    const Vector2 p = Screen(world, cell);
    Press(p, p);
  }
  void Drag(World& world, DovraIntVector2 from, DovraIntVector2 to) { Press(Screen(world, from), Screen(world, to)); }
  void Press(Vector2 from, Vector2 to) {
    const std::int64_t before = engine_.clock.FrameCount();
    driver_.Press(from, to);
    const double frames = static_cast<double>(engine_.clock.FrameCount() - before);
    frames_ += static_cast<long>(frames);
    played_ += frames * kFrame;
    afterEvent_ = true;
    Note();
  }

  NoCoinEffects noCoins_;
  std::ostringstream widgetNotes_;  // what the widget commands report (a covered button); unread
  const AppOptions& options_;
  Engine& engine_;
  Application& app_;
  ScriptDriver driver_;
  Main& game_;
  DataProvider& provider_;
  Schedule schedule_;
  bool afterEvent_ = false;  // the last frame held a tween's step end, a delayed call or an action
  double away_ = 0.0;
  double played_ = 0.0;
  double nextLook_ = 0.0;
  double nextSample_ = 0.0;
  long frames_ = 0;
  std::array<bool, 2> opened_{true, false};
  double openedAt_ = -1.0;
  double prestigeAt_ = -1.0;
  std::array<std::map<int, double>, 2> reached_;
  std::array<std::vector<::Sample>, 2> samples_;
  std::array<int, 2> cratesOpened_{}, merges_{}, purchases_{};
  long lookCount_ = 0;
  std::array<long, 2> lastShopLook_{};
  int videos_ = 0;
  std::array<double, 2> offerAgainAt_{};  // played seconds from which each HUD offer is taken again
  std::map<const GameEntity*, long> seenCrates_;  // crates by the look that first saw them
};

}  // namespace

int RunSimulation(const AppOptions& options, Engine& engine, std::ostream& summary) {
  const auto started = std::chrono::steady_clock::now();
  std::error_code ec;
  std::filesystem::create_directories(options.out, ec);
  if (ec || !std::filesystem::is_directory(options.out, ec)) {
    summary << "quenby: cannot write to '" << options.out.string() << "'" << std::endl;
    return 2;
  }
  HeadlessBackend backend({static_cast<float>(options.width), static_cast<float>(options.height)}, kFrame);
  Application app(engine, backend);
  std::string error;
  AppOptions start = options;
  start.scene = "game";  // the city at once, as the loading scene would leave it
  Main* game = StartGame(engine, start, error) ? FindMain(engine) : nullptr;
  if (!game || !game->GetDataProvider()) {
    summary << "quenby: " << error << std::endl;
    return 1;
  }
  Simulation simulation(options, engine, app, backend, *game);
  simulation.Run();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!simulation.Write(options.out, summary, wall)) {
    summary << "quenby: cannot write to '" << options.out.string() << "'" << std::endl;
    return 2;
  }
  return 0;
}
