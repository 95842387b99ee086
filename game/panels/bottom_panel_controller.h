#pragma once
// BottomPanelController: the always-shown bottom bar's crate button.
//
// A tap brings the displayed world's next crate closer: by 100 s until the crate-button lesson is
// done (the stored flag "TapUICrate"), by 1 s afterwards; while the crate limit shows ("maxCrates"
// in the binding context) a tap brings nothing. Every tap plays the click effect: the button grows
// to 1.1 over 0.1 s (easeInOutBounce); when that ends the tap time is kept, the pointer (the tap
// hand, "showTapHand") hides and the button returns to its size. Every frame (Tick), unless the
// crate limit shows, the pointer shows again once 5 s have passed since the last tap; the last tap
// starts at 0, so the pointer shows 5 s into the game.

#include <functional>
#include <string_view>

#include "platform/scene/object_ref.h"

class CrateSpawnController;
class GameDataContext;
class IPersistencyService;

class BottomPanelController {
 public:
  static constexpr std::string_view ViewId = "bottom_panel_view";
  static constexpr float TapSecondsBeforeLesson = 100.0f;
  static constexpr float TapSecondsAfterLesson = 1.0f;
  static constexpr float PointerDelaySeconds = 5.0f;
  static constexpr float ClickScale = 1.1f;
  static constexpr float ClickSeconds = 0.1f;

  // The displayed world's spawner (null when there is none).
  using SpawnerSource = std::function<CrateSpawnController*()>;

  // All must outlive the controller. `crateButton` is the object the click effect scales (may be
  // empty).
  BottomPanelController(GameDataContext& context, IPersistencyService& database, SpawnerSource spawner,
                        platform::ObjectRef crateButton);

  void OnProgressTapped();
  void Tick();

  double LastTapTime() const { return lastTapTime; }
  bool PointerShown() const { return pointerShown; }

 private:
  bool CrateLimitShown();
  void ShowPointer(bool shown);
  void ClickEffect();

  GameDataContext& context;
  IPersistencyService& database;
  SpawnerSource spawner;
  platform::ObjectRef crateButton;
  double lastTapTime = 0.0;
  bool pointerShown = false;
};
