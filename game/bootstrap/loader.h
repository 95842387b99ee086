#pragma once
// Loader: the plain alternative to LoadingHandler. Before its first frame it starts a routine that
// waits one second of game time, then hides `loadingSceneRoot` and loads the game scene in one
// blocking step (switched to at the end of that frame). It shows no progress; the loading scene
// uses LoadingHandler, whose bar follows the background load and ends as soon as both the load and
// the fill are done, where Loader always waits its second and then stalls on the whole load.
//
// Template form (registered as "Loader"): { "type": "Loader", "loadingSceneRoot": "Root" }
// (a path below the object; none: nothing is hidden).

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/time/routine.h"

namespace platform {
class TemplateLibrary;
}

class Loader : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "Loader";
  static constexpr double WaitSeconds = 1.0;
  static void Register(platform::TemplateLibrary& templates);

  platform::ObjectRef loadingSceneRoot;
  int sceneToLoad = 1;

  void Start() override;
  void OnDestroy() override;

 private:
  static platform::Routine LoadAfterWait(platform::ComponentRef<Loader> self);
};
