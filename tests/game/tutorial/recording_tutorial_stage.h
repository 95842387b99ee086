/*
 * Stands in for the tutorial's screen. ShowPanel creates a panel and hands it out, the code under
 * test writes its texts, positions and flags into it, and a test reads these fields or invokes the
 * panel's events to act as the player. Replaced or destroyed panels stay in memory for later
 * checks. Delayed calls wait in a list until RunLater, so no real time passes.
 */
#pragma once
// A tutorial stage and panel that record what a step asks of them, and let a test press.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/i_tutorial_stage.h"

// Setters overwrite, so a field holds the latest value; highlights instead pile up until
// ClearHighlights.
class RecordingTutorialPanel final : public ITutorialPanel {
 public:
  void SetText(const std::string& t) override { text = t; }
  void SetPopupPosition(DovraVector2 p) override { popup = p; }
  void SetAimShootPopUpActive(bool a) override { aim = a; }
  void SetIgnoreWeirdLoop(bool i) override { ignoreWeirdLoop = i; }
  void SetHighlight(const DataRect& r) override { highlights.push_back(r); }
  void ClearHighlights() override { highlights.clear(); }
  void SetAnimationActive(bool a) override { hand = a; }
  void SetAnimationTrigger(const std::string& t) override { handTrigger = t; }
  void SetAnimationPosition(DovraVector2 p) override { handAt = p; }
  void SetArrowActive(bool a) override { arrow = a; }
  void SetArrowPosition(DovraVector2 p, float r) override {
    arrowAt = p;
    arrowRotation = r;
  }
  void SetButtonText(const std::string& t) override { buttonText = t; }
  void SetButtonSizeAndPosition(const DataRect& r) override { buttonRect = r; }
  void SetButtonState(bool s) override { button = s; }

  bool raycast = false;
  std::string text;
  DovraVector2 popup, handAt, arrowAt;
  bool aim = false, ignoreWeirdLoop = false, hand = false, arrow = false, button = false;
  float arrowRotation = 0;
  std::string handTrigger, buttonText;
  DataRect buttonRect;
  std::vector<DataRect> highlights;
};

class RecordingTutorialStage final : public ITutorialStage {
 public:
  ITutorialPanel& ShowPanel(bool raycast) override {
    panels.push_back(std::make_unique<RecordingTutorialPanel>());
    panels.back()->raycast = raycast;
    // The raw pointer stays valid when the vector grows, because only the owning pointers move and
    // not the panels.
    shown = panels.back().get();
    ++serial;
    return *shown;
  }
  int PanelSerial() const override { return serial; }
  // A request for an older serial is ignored, so destroying a replaced panel late cannot take down
  // its successor. The panel object itself stays in the list.
  void DestroyPanel(int which) override {
    if (which == serial) shown = nullptr;
  }
  DovraVector2 RootSize() const override { return root; }
  void SetTimeScale(float scale) override { timeScales.push_back(scale); }
  // Names are recorded in call order without checking that such an object exists.
  void SetObjectActive(const std::string& name, bool active) override {
    (active ? shownAgain : hidden).push_back(name);
  }
  void After(double seconds, std::function<void()> call) override { later.push_back({seconds, std::move(call)}); }

  // Runs the delayed calls.
  void RunLater() {
    // The list is moved out first so that a call may use After again without disturbing the loop;
    // what it adds waits for the next RunLater.
    auto calls = std::move(later);
    later.clear();
    for (auto& [s, c] : calls) c();
  }

  DovraVector2 root{1080, 1920};
  // Every panel ever shown stays readable; `shown` is the one on screen.
  std::vector<std::unique_ptr<RecordingTutorialPanel>> panels;
  RecordingTutorialPanel* shown = nullptr;
  // Raised before the panel is returned, so the first panel has serial 1.
  int serial = 0;
  std::vector<float> timeScales;
  std::vector<std::string> hidden, shownAgain;
  std::vector<std::pair<double, std::function<void()>>> later;
};
