#pragma once
// LoadingHandler: the loading scene's progress bar. Before its first frame it starts loading the
// game scene in the background with activation held back and aims the bar one whole range above
// where it stands; every frame the bar grows by FillSpeed × frame time towards that target, and
// once it has reached it the game scene may activate (it does as soon as it is also loaded). So
// the loading scene shows for as long as the load needs or the fill takes, whichever is longer:
// about 2 s with the default FillSpeed.
//
// The target never lies beyond the bar's maximum: a bar that cannot reach its target would hold
// the game back for ever.
//
// Template form (registered as "LoadingHandler"):
//   { "type": "LoadingHandler", "slider": "Bar", "FillSpeed": 0.5 }   (slider: a path below the object)

#include <memory>
#include <string_view>

#include "platform/app/scene_manager.h"
#include "platform/scene/component.h"
#include "platform/ui/slider.h"

namespace platform {
class TemplateLibrary;
}

class LoadingHandler : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "LoadingHandler";
  static void Register(platform::TemplateLibrary& templates);

  platform::ComponentRef<platform::Slider> slider;
  float FillSpeed = 0.5f;  // bar range per second
  // The build index loaded in the background (the game scene).
  int sceneToLoad = 1;

  void Start() override;
  void Update() override;

  // Aims the bar `newProgress` above where it stands now (within the bar's range).
  void IncrementProgress(float newProgress);

  float TargetProgress() const { return targetProgress; }
  const std::shared_ptr<platform::AsyncOperation>& Operation() const { return operation; }

 private:
  float targetProgress = 0.0f;
  std::shared_ptr<platform::AsyncOperation> operation;
};
