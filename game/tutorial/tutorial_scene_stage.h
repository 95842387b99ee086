#pragma once
// TutorialSceneStage: the tutorial's stage in the game scene. Panels are TutorialPanels made under
// the interface root (the navigation controller's object), at most one at a time; the root's size
// is its laid-out size in canvas units (the reference size before the first layout); time scale
// and delayed calls are the engine's; hidden objects are found by name in the scene.

#include <vector>

#include "game/tutorial/i_tutorial_stage.h"
#include "platform/scene/object_ref.h"

namespace platform {
class SceneObject;
}
class TutorialPanel;

class TutorialSceneStage final : public ITutorialStage {
 public:
  // `root` (null: panels are made at the top of the scene) must outlive the stage.
  explicit TutorialSceneStage(platform::SceneObject* root);
  ~TutorialSceneStage() override;

  ITutorialPanel& ShowPanel(bool raycast) override;
  int PanelSerial() const override { return serial; }
  void DestroyPanel(int serial) override;
  DovraVector2 RootSize() const override;
  void SetTimeScale(float scale) override;
  void SetObjectActive(const std::string& name, bool active) override;
  void After(double seconds, std::function<void()> call) override;

  // The panel shown, or null.
  TutorialPanel* Current() const;

 private:
  platform::ObjectRef root;
  platform::ObjectRef current;
  // Objects hidden by name, so they can be found again while inactive.
  std::vector<std::pair<std::string, platform::ObjectRef>> hidden;
  int serial = 0;
};
