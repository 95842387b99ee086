/*
 * Registers text commands that act on the running game and dump sections that describe its state
 * as JSON. Commands turn their arguments into presses, view changes or advert requests, and answer
 * with an empty string on success or an error text. Dump sections read the live objects on each
 * request and shape them through the Describe helpers or in place. Much of this goes through a
 * CurrentMain handle, so the handlers can be registered before the game has started and then
 * report that it has not.
 */
#include "game/bootstrap/driver_commands.h"

#include <array>
#include <cmath>
#include <climits>
#include <memory>
#include <vector>

#include "framework/binding/context_json.h"
#include "framework/persistence/persistency_service.h"
#include "game/ads/ad_mode.h"
#include "game/ads/ads_manager.h"
#include "game/ads/external_message.h"
#include "game/ads/local_ad_plugin.h"
#include "game/ads/local_ad_screens.h"
#include "game/bootstrap/long_game_dump.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/loading_handler.h"
#include "game/bootstrap/main.h"
#include "game/bootstrap/quenby_services.h"
#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/persisted_keys.h"
#include "game/data/player_data_json.h"
#include "game/data/scene_tags.h"
#include "game/economy/gift_box_replenish_controller.h"
#include "game/shop/shop_item_controller.h"
#include "game/tutorial/tutorial_panel.h"
#include "game/tutorial/tutorial_phase.h"
#include "game/tutorial/tutorial_screen_adaptation.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "platform/ui/ui_system.h"
#include "game/shop/shop_panel_controller.h"
#include "game/shop/shop_panel_view.h"
#include "game/ui/game_data_context.h"
#include "game/ui/quenby_navigation_controller.h"
#include "game/worlds/world_dump.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_device.h"
#include "platform/headless/script_args.h"
#include "platform/headless/script_driver.h"
#include "platform/scene/camera.h"

namespace {

// The screen point of a grid cell of the displayed world, through the main camera; an error text
// when the cell cannot be reached.
std::string CellToScreen(const std::vector<std::string>& args, std::size_t at, platform::Vector2& out) {
  // Reads args[0], args[at] and args[at + 1] without checking the count, so callers test the
  // number of arguments first. drag-cell calls this with at 1 and then 3, sharing the world in
  // args[0].
  int w = 0, x = 0, y = 0;
  // Coordinates are read as int-sized numbers: a larger one is an error, never cut to a smaller cell.
  if (!platform::ParseIntIn(args[0], 0, 1, w) || !platform::ParseIntIn(args[at], INT_MIN, INT_MAX, x) ||
      !platform::ParseIntIn(args[at + 1], INT_MIN, INT_MAX, y)) {
    return "expects a world (0 or 1) and whole cell coordinates";
  }
  auto type = static_cast<WorldType>(w);
  WGridController* grid = Main::GetGridController(type);
  if (!grid) return "the game has not started";
  // A press lands on whatever is displayed, so a cell of the other world is refused.
  if (World::ActiveWorld() != type) return "world " + std::to_string(w) + " is not the displayed world";
  // The cell is tested as a 1 by 1 footprint, so this asks only whether that single cell lies in
  // the grid.
  if (!grid->IsValidPosition(x, y, DovraIntVector2(1, 1))) {
    return "no cell " + std::to_string(x) + "," + std::to_string(y) + " in world " + std::to_string(w);
  }
  auto* camera = platform::Engine::Current().GetScene().FindWithTag(SceneTags::MAIN_CAMERA);
  auto* cam = camera ? camera->GetComponent<platform::Camera>() : nullptr;
  if (!cam) return "no main camera";
  out = cam->WorldToScreenPoint(grid->GetCellPosition(x, y),
                                platform::Engine::Current().screenSize);
  // An empty text means success; out is written only on this path.
  return {};
}

// The scene shown, and, while the loading scene shows, where its bar and its background load are.
nlohmann::json DescribeScene(platform::Engine& engine) {
  const platform::SceneManager& scenes = engine.scenes;
  nlohmann::json out{{"name", scenes.NameOf(scenes.ActiveBuildIndex())}, {"buildIndex", scenes.ActiveBuildIndex()},
                     {"switches", scenes.SwitchCount()}};
  const auto pending = scenes.PendingBuildIndex();
  // A default json value is null, so "loading" is present even when no scene switch is pending.
  out["loading"] = pending ? nlohmann::json(scenes.NameOf(*pending)) : nlohmann::json();
  if (const LoadingHandler* handler = engine.GetScene().FindObjectOfType<LoadingHandler>()) {
    const platform::Slider* bar = handler->slider.Get();
    // Rounds to three decimals after widening to double. A float 0.9 widens to about 0.89999998,
    // which becomes 900 after scaling and rounding, and then prints as 0.9.
    auto tidy = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    out["progress"] = bar ? tidy(bar->NormalizedValue()) : 0.0;
    out["target"] = tidy(handler->TargetProgress());
    if (const auto& op = handler->Operation()) {
      out["loadProgress"] = tidy(op->Progress());
      out["activationAllowed"] = op->allowSceneActivation;
    }
  }
  return out;
}

std::string ContextText(const std::string& path) {
  const DataValue value = GameDataContext::Instance().GetValue(path);
  const std::string* text = value.TryGet<std::string>();
  // A missing value and one that is not a string both read as empty text.
  return text != nullptr ? *text : std::string();
}

// The displayed world's shop: its tab, whether it is open, the gift box, and per item (in list
// order, as "Item<n>" of the view) the building id, state, price text and badge.
nlohmann::json DescribeShop(const ShopPanelController* shop) {
  nlohmann::json out = nlohmann::json::object();
  // Without a shop the result has no keys at all, not even an empty "items".
  if (shop == nullptr) return out;
  // Indexed by the tab's numeric value, so the order must match the enum, and a new tab needs its
  // name added here.
  static constexpr std::array<const char*, 7> kTabs{"None", "Residential", "Commercial", "Service",
                                                    "Park", "Monument", "Office"};
  out["tab"] = kTabs[static_cast<std::size_t>(shop->CurrentTab())];
  out["world"] = static_cast<int>(World::ActiveWorld());
  out["canClose"] = shop->CanClose();
  if (const GiftBoxReplenishController* gift = shop->GetGiftBoxReplenishController()) {
    out["gift"] = {{"ready", gift->ReadyForClaim()}, {"text", gift->CountdownText()}};
  }
  nlohmann::json items = nlohmann::json::array();
  if (const ShopPanelView* panel = shop->CurrentPanel()) {
    out["open"] = panel->Object().ActiveInHierarchy();
    for (const ShopItemController* item : panel->Items()) {
      // Hidden items are skipped, so a place in this array is not the item's number: if the second
      // item is hidden, the third becomes the second entry. Look entries up by "name".
      if (!item->Object().ActiveInHierarchy()) continue;
      const std::string& path = item->ContextPath();
      items.push_back({{"name", item->Object().Name()}, {"id", item->BuildingId()},
                       {"state", ContextText(path + ".state")}, {"price", ContextText(path + ".shopCost")},
                       {"badge", item->NewImageShown()}});
    }
  }
  // Written even when there is no current panel; "items" is then empty and "open" is absent.
  out["items"] = items;
  return out;
}

// The running tutorial step, the active triggers, the five flags and what the panel shows: its
// holes in screen pixels (x, y of the top-left corner, width, height), the hand in screen pixels.
nlohmann::json DescribeTutorial(const Main& main) {
  // These three keys are filled in beforehand, so they exist even when no step or panel is active.
  nlohmann::json out{{"step", nullptr}, {"triggers", nlohmann::json::array()}, {"holes", nlohmann::json::array()}};
  for (const std::string& trigger : TutorialController::Context().ActiveTriggers()) out["triggers"].push_back(trigger);
  // The database is asked for only after the services are initialised; without it the "flags" key
  // is left out.
  const auto db = QuenbyServices::IsInitialized() ? QuenbyServices::GetDB() : nullptr;
  if (db) {
    const TutorialFlags f = TutorialFlags::Read(*db);
    out["flags"] = {{"Welcome", f.welcome}, {"OpenSecondCrate", f.openSecondCrate}, {"Stepfff", f.stepfff},
                    {"TapUICrate", f.tapUICrate}, {"Shop", f.shop}};
  }
  out["canDrag"] = TutorialScriptLibrary::CanGameDrag();
  out["cratesPaused"] = CrateSpawnController::Pause;
  if (const TutorialScriptLibrary* library = main.GetTutorial()) {
    if (const TutorialController* controller = library->Controller()) {
      out["enabled"] = controller->isEnabled();
      if (const TutorialData* step = controller->ActiveTutorial()) {
        out["step"] = step->id;
        out["dismissWhen"] = step->dismissWhen;
      }
    }
    nlohmann::json cells = nlohmann::json::array();
    for (DovraIntVector2 at : library->TutorialPositions()) cells.push_back({at.x, at.y});
    out["scriptedCrates"] = cells;
  }
  if (const TutorialSceneStage* stage = main.GetTutorialStage()) {
    if (const TutorialPanel* panel = stage->Current()) {
      out["text"] = panel->Text();
      for (const DataRect& r : panel->HolesOnScreen()) {
        // The centre is a ready point to press: a hole at x 100 with width 50 has its centre at x
        // 125.
        out["holes"].push_back({{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height},
                                {"centre", {r.x + r.width / 2, r.y + r.height / 2}}});
      }
      // The button's object is dereferenced only when the panel says it is shown; otherwise
      // "button" is null.
      out["button"] = panel->ButtonShown() ? nlohmann::json(platform::UISystem::PathOf(*panel->ButtonObject())) : nlohmann::json();
      if (panel->HandShown()) {
        const platform::Vector2 screen = platform::Engine::Current().screenSize;
        // One factor, taken from the height, scales both axes. On a screen twice the reference
        // height k is 2, so a hand at (100, 50) lies 200 pixels from the left and 100 up from the
        // bottom.
        const float k = screen.y / TutorialScreenAdaptation::ReferenceHeight;
        const DovraVector2 at = panel->HandPosition();
        // The hand's y counts up from the bottom while the dump counts down from the top, hence
        // the subtraction from the screen height.
        out["hand"] = {{"animation", panel->HandTrigger()}, {"at", {at.x * k, screen.y - at.y * k}},
                       {"dragTo", {(at.x + TutorialPanel::DragDistance) * k, screen.y - at.y * k}}};
      }
    }
  }
  return out;
}

}  // namespace

// Searches on every call and stores no result, so handlers registered once follow whichever Main
// the engine has now, or find none.
Main* CurrentMain::Get() const { return FindMain(*engine_); }

// The handlers keep the addresses of the driver, the engine and the sound device, so these must
// stay alive as long as commands or dumps can run. A null sounds is allowed and gives an empty
// "sounds" section.
void RegisterDriverCommands(platform::ScriptDriver& driver, platform::Engine& engine,
                            const platform::RecordingAudioDevice* sounds) {
  CurrentMain m(engine);
  platform::ScriptDriver* d = &driver;
  platform::Engine* game = &engine;
  driver.AddDumpSection("scene", [game] { return DescribeScene(*game); });
  driver.AddCommand("tap-cell", "tap-cell W X Y", [d](const auto& a, std::ostream&) {
    if (a.size() != 3) return std::string("usage: tap-cell W X Y");
    platform::Vector2 p;
    if (auto e = CellToScreen(a, 1, p); !e.empty()) return "tap-cell " + e;
    // A tap is a press that starts and ends at the same point.
    d->Press(p, p);
    return std::string();
  });
  driver.AddCommand("drag-cell", "drag-cell W X1 Y1 X2 Y2", [d](const auto& a, std::ostream&) {
    if (a.size() != 5) return std::string("usage: drag-cell W X1 Y1 X2 Y2");
    platform::Vector2 from, to;
    if (auto e = CellToScreen(a, 1, from); !e.empty()) return "drag-cell " + e;
    // Both ends are resolved before anything is pressed, so a bad second cell leaves no half-made
    // drag.
    if (auto e = CellToScreen(a, 3, to); !e.empty()) return "drag-cell " + e;
    d->Press(from, to);
    return std::string();
  });
  AddLongGameDumps(driver, m);
  driver.AddDumpSection("worlds", [] {
    const auto& worlds = Main::Worlds();
    std::array<const World*, 2> list{worlds[0], worlds[1]};
    // The description needs both worlds; until both exist the section is an empty array.
    if (!list[0] || !list[1]) return nlohmann::json::array();
    return WorldDump::DescribeWorlds(list);
  });
  driver.AddCommand("push-view", "push-view ID", [m](const auto& a, std::ostream&) {
    if (a.size() != 1) return std::string("usage: push-view ID");
    if (!m) return std::string("push-view: the game has not started");
    QuenbyNavigationController* navigation = m->GetNavigationController();
    if (!navigation) return std::string("push-view: the game has no view stack");
    // Checked here so that a mistyped id comes back as an error naming it.
    if (!navigation->IsViewRegistered(a[0])) return "push-view: no view \"" + a[0] + "\"";
    navigation->PushView(a[0], false);
    return std::string();
  });
  driver.AddCommand("close-view", "close-view [ID]", [m](const auto& a, std::ostream&) {
    if (a.size() > 1) return std::string("usage: close-view [ID]");
    if (!m) return std::string("close-view: the game has not started");
    QuenbyNavigationController* navigation = m->GetNavigationController();
    if (!navigation) return std::string("close-view: the game has no view stack");
    // Without an id the current view is closed, whichever it is; with one, the view must be open.
    if (a.empty()) {
      navigation->CloseCurrentView();
    } else if (!navigation->IsViewInStack(a[0])) {
      return "close-view: \"" + a[0] + "\" is not open";
    } else {
      navigation->CloseView(a[0], false);
    }
    return std::string();
  });
  driver.AddDumpSection("views", [m] {
    nlohmann::json out{{"registered", nlohmann::json::array()}, {"stack", nlohmann::json::array()},
                       {"inTransition", nlohmann::json::array()}};
    const QuenbyNavigationController* navigation = m ? m->GetNavigationController() : nullptr;
    // Before the game has a view stack the three lists are still present, only empty.
    if (!navigation) return out;
    for (const UIView* view : navigation->AllViews()) out["registered"].push_back(view->viewId);
    for (const UIView* view : navigation->Stack()) out["stack"].push_back(view->viewId);
    for (const UIView* view : navigation->ViewsInTransition()) out["inTransition"].push_back(view->viewId);
    return out;
  });
  // The driver's own rewarded-video requester: what it last heard back, for `dump ads`.
  auto driverAnswers = std::make_shared<std::vector<bool>>();
  driver.AddCommand("ad", "ad success|fail|none|request", [m, driverAnswers](const auto& a, std::ostream&) {
    if (a.size() != 1) return std::string("usage: ad success|fail|none|request");
    if (a[0] == "request") {
      // The answer may arrive after this command has returned, so the callback holds its own share
      // of the list. Success here means only that the request was made; the outcome shows later in
      // "driverAnswers".
      AdsManager::Instance().ShowRewardedVideo([driverAnswers](bool watched) { driverAnswers->push_back(watched); });
      return std::string();
    }
    // The name is checked before the game is, so a typing error is reported even when nothing has
    // started.
    auto answer = AdAnswerFromName(a[0]);
    if (!answer) return "ad: expects success, fail, none or request, not \"" + a[0] + "\"";
    LocalAdPlugin* plugin = (m ? m->GetAdPlugin() : nullptr);
    if (!plugin) return std::string("ad: the game has not started");
    plugin->SetNextAnswer(*answer);
    return std::string();
  });
  driver.AddDumpSection("ads", [m, driverAnswers] {
    const AdsManager& ads = AdsManager::Instance();
    // The gate compares play time with a stored moment: with the gate at 120 it is shut at 90 and
    // open from 120 on.
    nlohmann::json out{{"pendingVideo", ads.HasPendingVideo()},
                       {"videosAvailable", ads.CanShowVideos()},
                       {"playTime", ads.PlayTime()},
                       {"interstitialGateUntil", ads.LastIntAdTime()},
                       {"interstitialGateOpen", ads.PlayTime() >= ads.LastIntAdTime()},
                       {"driverAnswers", *driverAnswers},
                       {"receivers", platform::Engine::Current().GetScene().FindObjectsOfType<ExternalMessage>(true).size()}};
    if (const LocalAdPlugin* plugin = (m ? m->GetAdPlugin() : nullptr)) {
      out["mode"] = std::string(AdModeName(plugin->Mode()));
      // Null stands for no answer set in advance, which differs from an answer that is itself
      // named "none".
      out["nextAnswer"] = plugin->NextAnswer() ? nlohmann::json(std::string(AdAnswerName(*plugin->NextAnswer()))) : nlohmann::json();
      out["videoSeconds"] = plugin->VideoSeconds();
      out["videosRequested"] = plugin->VideosRequested();
      out["interstitialsShown"] = plugin->InterstitialsShown();
    }
    if (const QuenbyNavigationController* navigation = (m ? m->GetNavigationController() : nullptr)) {
      if (const auto* screens = navigation->Object().GetComponent<LocalAdScreens>()) {
        out["videoShowing"] = screens->VideoShowing();
        out["videoSecondsLeft"] = screens->VideoSecondsLeft();
        out["interstitialLockedSeconds"] = screens->InterstitialLockedSeconds();
      }
    }
    return out;
  });
  driver.AddDumpSection("navigation", [m] {
    // The displayed world is static state, so it is reported even when there is no navigation
    // controller.
    nlohmann::json out{{"activeWorld", static_cast<int>(World::ActiveWorld())}};
    QuenbyNavigationController* navigation = (m ? m->GetNavigationController() : nullptr);
    if (!navigation) return out;
    out["transitionsPanel"] = navigation->IsViewInStack(QuenbyNavigationController::TransitionsPanelViewId);
    out["firstWorldChange"] = navigation->FirstWorldChange();
    out["lastAdShowTime"] = navigation->LastAdShowTime();
    out["coolDown"] = navigation->CoolDownSeconds();
    out["bonusesCollected"] = navigation->BonusesCollected();
    nlohmann::json flags = nlohmann::json::object();
    const auto db = QuenbyServices::IsInitialized() ? QuenbyServices::GetDB() : nullptr;
    for (std::string_view key : {PersistedKeys::FIRST_CHANGED_WORLD, PersistedKeys::SUNSET_FIRST_ENTER,
                                 PersistedKeys::SUNSET_BUTTON_ARROW_SHOWN, PersistedKeys::PRESTIGE_TUTORIAL,
                                 PersistedKeys::SUNSET_WORLD_UNLOCKED}) {
      // A key that was never stored, a stored false and a missing database all read as false here;
      // the "persisted" section can tell them apart.
      flags[std::string(key)] = db && db->GetBool(std::string(key), false);
    }
    out["flags"] = flags;
    if (DataProvider* provider = (m ? m->GetDataProvider() : nullptr)) {
      const PlayerData& record = provider->GetPlayerData();
      // The pair is ordered first world, then second.
      out["townSwitchBonus"] = {record.WorldData(WorldType::First).HasTownSwitchBonus(),
                                record.WorldData(WorldType::Second).HasTownSwitchBonus()};
      out["sound"] = record.AudioEnabled();
    }
    // The background keys appear only when the field is set, so a missing key differs from false,
    // which means the object is switched off.
    if (platform::SceneObject* first = navigation->Field("backgroundMain")) out["backgroundMain"] = first->ActiveSelf();
    if (platform::SceneObject* sunset = navigation->Field("backgroundSunset")) out["backgroundSunset"] = sunset->ActiveSelf();
    return out;
  });
  driver.AddDumpSection("sounds", [sounds] {
    nlohmann::json out = nlohmann::json::array();
    if (!sounds) return out;
    for (const auto& played : sounds->History()) {
      out.push_back({{"clip", played.path}, {"time", played.time}, {"loop", played.loop}});
    }
    return out;
  });
  // m is tested before it is dereferenced; without a Main the section is an empty object.
  driver.AddDumpSection("tutorial", [m] { return m ? DescribeTutorial(*m.Get()) : nlohmann::json::object(); });
  driver.AddDumpSection("shop", [m] { return DescribeShop(m ? m->GetShopPanelController() : nullptr); });
  driver.AddDumpSection("context", [] { return ContextToJson(GameDataContext::Instance()); });
  driver.AddDumpSection("player", [m] {
    DataProvider* provider = m ? m->GetDataProvider() : nullptr;
    // Null here means there is no data provider yet, so no record to encode.
    if (!provider) return nlohmann::json();
    return EncodePlayerData(provider->GetPlayerData(), platform::Engine::Current().clock.LocalNowTicks());
  });
  // The stored player record in full (the persisted section shortens it): null when nothing is
  // stored, the text itself when it is not JSON.
  driver.AddDumpSection("saved", [] {
    if (!QuenbyServices::IsInitialized()) return nlohmann::json();
    const std::shared_ptr<IPersistencyService> db = QuenbyServices::GetDB();
    const std::string key(DataPaths::DEFAULT_PLAYER_DATA);
    if (!db || !db->HasKey(key)) return nlohmann::json();
    const std::string text = db->GetString(key, "");
    // With exceptions switched off, a failed parse returns a discarded value, which the next line
    // replaces with the raw text.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json(text) : parsed;
  });
  driver.AddDumpSection("persisted", [] {
    nlohmann::json out = nlohmann::json::object();
    if (!QuenbyServices::IsInitialized()) return out;
    // Listing the keys needs the concrete service, so with another kind of database, or none, the
    // section is an empty object.
    auto* db = dynamic_cast<PersistencyService*>(QuenbyServices::GetDB().get());
    if (!db) return out;
    for (const std::string& key : db->GetKeys()) {
      auto value = db->GetItem(key, std::nullopt);
      // Keys with no value are skipped, and if a key is listed twice the first value stays.
      if (!value || out.contains(key)) continue;
      // Each stored type passes through as itself, so numbers and flags stay numbers and flags in
      // the JSON instead of turning into text.
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Long texts (the player record) are dumped by their own section.
            if constexpr (std::is_same_v<T, std::string>) {
              // A text of exactly 120 bytes is kept whole; one of 121 is cut to its first 120 with
              // "..." added.
              out[key] = v.size() > 120 ? v.substr(0, 120) + "..." : v;
            } else {
              out[key] = v;
            }
          },
          *value);
    }
    return out;
  });
}
