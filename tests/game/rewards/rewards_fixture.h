#pragma once
// The economy's small worlds with the reward panels' collaborators: a view stack that tells each
// panel's controller when its view is pushed and closed (the worlds push through it too), and an
// ads manager whose plug-in only counts requests; a test answers with Watched() or Failed().
// Saving is allowed ("Stepfff"), so a grant can be read back from the store.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/i_ui_controller.h"
#include "game/ads/ads_manager.h"
#include "game/ads/i_ad_plugin.h"
#include "game/economy/economy_fixture.h"
#include "game/ui/i_panel_views.h"
#include "game/worlds/i_view_stack.h"

namespace rewards_testing {

class PanelStack final : public IViewStack, public IPanelViews {
 public:
  void Register(IUIController& controller, std::string_view viewId) override {
    controllers[std::string(viewId)] = &controller;
  }
  void Push(std::string_view viewId, bool /*transitionOutTop*/ = false) override {
    stack.emplace_back(viewId);
    pushed.emplace_back(viewId);
    if (auto it = controllers.find(std::string(viewId)); it != controllers.end()) it->second->OnViewAppear();
  }
  void Close(std::string_view viewId, bool /*immediate*/) override {
    auto it = std::find(stack.begin(), stack.end(), viewId);
    if (it == stack.end()) return;
    stack.erase(it);
    if (auto c = controllers.find(std::string(viewId)); c != controllers.end()) c->second->OnViewDisappear();
  }
  bool IsOpen(std::string_view viewId) const override {
    return std::find(stack.begin(), stack.end(), viewId) != stack.end();
  }
  void SetClosable(std::string_view viewId, bool value) override { closable[std::string(viewId)] = value; }
  void PushView(std::string_view viewId, bool /*transitionOutTop*/) override { Push(viewId); }
  std::optional<std::string> CurrentViewId() const override {
    return stack.empty() ? std::nullopt : std::optional<std::string>(stack.back());
  }

  std::map<std::string, IUIController*> controllers;
  std::vector<std::string> stack;
  std::vector<std::string> pushed;
  std::map<std::string, bool> closable;
};

class CountingAdPlugin final : public IAdPlugin {
 public:
  void ShowAdVideo() override { ++videos; }
  void ShowAdInt() override {}
  void showExitPopUp() override {}
  int videos = 0;
};

class RewardsFixture : public economy_testing::EconomyFixture {
 protected:
  explicit RewardsFixture(const game_content_testing::ContentEdit& extra = {}) : EconomyFixture(extra) {
    ads.SetPlugin(plugin);
    service->SetBool("Stepfff", true, true);
  }

  // The economy, with the worlds pushing their panels through `panels`.
  void StartRewards() {
    StartEconomy();
    for (auto& world : worlds) world->NavigationController = &panels;
  }
  void Watched() { ads.RewardedVideoCallBackSucc(); }
  void Failed() { ads.RewardedVideoCallBackFail(); }
  std::string Published(std::string_view key) {
    const DataValue value = hud.GetValue(key);
    const std::string* text = value.TryGet<std::string>();
    return text != nullptr ? *text : std::string();
  }
  bool PublishedFlag(std::string_view key) {
    const DataValue value = hud.GetValue(key);
    const bool* flag = value.TryGet<bool>();
    return flag != nullptr && *flag;
  }
  // The first world's gold as the store holds it (what a restart would load).
  double StoredGold() {
    const std::string text = service->GetString("Data/defaultPlayerData", "");
    if (text.empty()) return -1.0;
    const nlohmann::json record = nlohmann::json::parse(text);
    return record["NewWorldData"][0].value("Currency", -1.0);
  }

  PanelStack panels;
  std::shared_ptr<CountingAdPlugin> plugin = std::make_shared<CountingAdPlugin>();
  AdsManager ads;
};

}  // namespace rewards_testing
