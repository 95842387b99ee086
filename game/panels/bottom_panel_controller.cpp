/*
 * Turns taps on the crate button into less waiting time for the next crate, and decides when the
 * tap hand shows. A tap goes through the crate limit check to the spawner and then to the click
 * effect, whose end restarts the idle delay that Tick measures. The limit flag is read afresh from
 * the binding context at each tap and tick.
 */
#include "game/panels/bottom_panel_controller.h"

#include <string>

#include "framework/persistence/i_persistency_service.h"
#include "game/data/persisted_keys.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

BottomPanelController::BottomPanelController(GameDataContext& context_, IPersistencyService& database_,
                                             SpawnerSource spawner_, platform::ObjectRef crateButton_)
    : context(context_), database(database_), spawner(std::move(spawner_)), crateButton(crateButton_) {
  ShowPointer(false);
}

bool BottomPanelController::CrateLimitShown() {
  const DataValue value = context.GetValue(GameDataKeys::MAX_CRATES);
  const bool* flag = value.TryGet<bool>();
  // A missing value or one that is not a bool counts as no limit.
  return flag != nullptr && *flag;
}

void BottomPanelController::ShowPointer(bool shown) {
  // Tick asks for the pointer on every frame past the delay; this test keeps the context from
  // being written each time.
  if (pointerShown == shown) return;
  pointerShown = shown;
  context.SetValue(GameDataKeys::SHOW_TAP_HAND, shown);
}

void BottomPanelController::OnProgressTapped() {
  if (!CrateLimitShown()) {
    const bool lessonDone = database.GetBool(std::string(PersistedKeys::TAP_CRATE_STEP_DONE), false);
    if (CrateSpawnController* s = spawner ? spawner() : nullptr) {
      s->SubtractTimeFromSpawnTime(lessonDone ? TapSecondsAfterLesson : TapSecondsBeforeLesson);
    }
  }
  ClickEffect();
}

void BottomPanelController::ClickEffect() {
  auto done = [this] {
    lastTapTime = platform::Engine::Current().clock.GameTime();
    ShowPointer(false);
    if (platform::SceneObject* button = crateButton.Get()) button->SetLocalScale({1, 1, 1});
  };
  platform::SceneObject* button = crateButton.Get();
  // With no button to scale, the effect ends at once, so the tap still restarts the delay.
  if (button == nullptr) {
    done();
    return;
  }
  platform::TweenManager& tweens = platform::Engine::Current().tweens;
  // Earlier tweens on the button are cancelled first, so quick taps don't leave several scaling it
  // together.
  tweens.CancelAll(button->Ref(), false);
  tweens.Start(platform::Tween::ScaleTo(*button, ClickScale, ClickSeconds,
                                        {.ease = platform::Ease::InOutBounce, .onComplete = done}));
}

void BottomPanelController::Tick() {
  if (CrateLimitShown()) return;
  // If the effect ends at 12.1 s, the pointer returns at 17.1 s.
  if (platform::Engine::Current().clock.GameTime() - lastTapTime >= PointerDelaySeconds) ShowPointer(true);
}
