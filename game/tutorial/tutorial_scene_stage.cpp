/*
 * Gives the tutorial a place to draw and access to engine time. ShowPanel clears the scene's
 * tutorial panels, builds a new one sized by RootSize and raises the serial that DestroyPanel
 * checks. Scene objects are held as references and resolved through Get before use, because the
 * scene may have destroyed them in the meantime.
 */
#include "game/tutorial/tutorial_scene_stage.h"

#include "game/tutorial/tutorial_panel.h"
#include "game/tutorial/tutorial_screen_adaptation.h"
#include "platform/app/engine.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

TutorialSceneStage::TutorialSceneStage(platform::SceneObject* r) : root(r ? r->Ref() : platform::ObjectRef()) {}

TutorialSceneStage::~TutorialSceneStage() {
  if (platform::SceneObject* shown = current.Get()) shown->GetScene().Destroy(shown);
  // After registers its calls with this stage as owner, so a pending call cannot run once the
  // stage is gone.
  platform::Engine::Current().delayedCalls.CancelAll(this);
}

ITutorialPanel& TutorialSceneStage::ShowPanel(bool raycast) {
  platform::Scene& scene = platform::Engine::Current().GetScene();
  // Every tutorial panel there is goes, not only ours.
  for (TutorialPanel* old : scene.FindObjectsOfType<TutorialPanel>(true)) scene.Destroy(&old->Object());
  const DovraVector2 size = RootSize();
  platform::SceneObject* parent = root.Get();
  TutorialPanel* panel = nullptr;
  if (parent) {
    panel = &TutorialPanel::Create(*parent, {size.x, size.y}, raycast);
  } else {
    panel = &TutorialPanel::Create(scene.CreateObject("TutorialRoot"), {size.x, size.y}, raycast);
  }
  current = (panel->Object().Ref());
  ++serial;
  return *panel;
}

void TutorialSceneStage::DestroyPanel(int which) {
  // An outdated serial is ignored: if panel 4 has replaced panel 3, DestroyPanel(3) leaves panel 4
  // standing.
  if (which != serial) return;
  if (platform::SceneObject* shown = current.Get()) shown->GetScene().Destroy(shown);
  current = {};
}

DovraVector2 TutorialSceneStage::RootSize() const {
  if (platform::SceneObject* r = root.Get()) {
    if (const auto* rt = platform::RectTransform::Of(*r); rt && rt->RectSize().x > 0 && rt->RectSize().y > 0) {
      return {rt->RectSize().x, rt->RectSize().y};
    }
    // Not laid out yet: what the scaler will make of the screen.
    if (const auto* scaler = r->GetComponent<platform::CanvasScaler>()) {
      const platform::Vector2 screen = platform::Engine::Current().screenSize;
      const float k = scaler->ScaleFactorFor(screen);
      // A 540 x 960 screen with a factor of 0.5 gives 1080 x 1920. A factor of 0 falls through to
      // the reference size, which also avoids the division.
      if (k > 0.0f) return {screen.x / k, screen.y / k};
    }
  }
  return {TutorialScreenAdaptation::ReferenceWidth, TutorialScreenAdaptation::ReferenceHeight};
}

void TutorialSceneStage::SetTimeScale(float scale) { platform::Engine::Current().clock.SetTimeScale(scale); }

void TutorialSceneStage::SetObjectActive(const std::string& name, bool active) {
  if (!active) {
    if (platform::SceneObject* found = platform::Engine::Current().GetScene().Find(name)) {
      found->SetActive(false);
      hidden.emplace_back(name, found->Ref());
    }
    return;
  }
  // The whole list is walked, so each entry stored under the name is handled. An entry whose
  // object is already destroyed is dropped too, and a name that was not hidden through this stage
  // does nothing.
  for (auto it = hidden.begin(); it != hidden.end();) {
    if (it->first == name) {
      if (platform::SceneObject* o = it->second.Get()) o->SetActive(true);
      it = hidden.erase(it);
    } else {
      ++it;
    }
  }
}

void TutorialSceneStage::After(double seconds, std::function<void()> call) {
  platform::DelayedCallOptions options;
  options.owner = this;
  platform::Engine::Current().delayedCalls.Add(seconds, std::move(call), options);
}

TutorialPanel* TutorialSceneStage::Current() const {
  platform::SceneObject* shown = current.Get();
  return shown ? shown->GetComponent<TutorialPanel>() : nullptr;
}
