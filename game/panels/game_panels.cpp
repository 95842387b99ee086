#include "game/panels/game_panels.h"

#include <string>

#include "framework/services/i_sound_player.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {
platform::SceneObject* FindPath(platform::SceneObject& root, std::string_view path) {
  platform::SceneObject* at = &root;
  while (at != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}
}  // namespace

GamePanels::GamePanels(UINavigationController& navigation, GameDataContext& context, ISoundPlayer& sounds_)
    : views(navigation),
      sounds(sounds_),
      info(InfoPanelController::Create(views, context)),
      error(views),
      warning(WarningPanelController::CrateInstance(views, context)) {
  for (const char* path : {"Card/OkButton", "Card/CloseButton"}) {
    Bind(InfoPanelController::ViewId, path, [this] { info.OnPanelClose(); });
    Bind(ErrorPanelController::ViewId, path, [this] { error.OnPanelClose(); });
  }
  Bind(WarningPanelController::ViewId, "Card/AcceptButton", [this] { warning.OnAccept(); });
  for (const char* path : {"Card/CancelButton", "Card/CloseButton"}) {
    Bind(WarningPanelController::ViewId, path, [this] { warning.OnCancel(); });
  }
}

GamePanels::~GamePanels() {
  if (InfoPanelController::Instance() == &info) InfoPanelController::Destroy();
  if (WarningPanelController::Instance() == &warning) WarningPanelController::Destroy();
}

void GamePanels::Bind(std::string_view viewId, std::string_view buttonPath, std::function<void()> handler) {
  UINavigationController* navigation = views.Navigation();
  UIView* view = navigation != nullptr ? navigation->GetRegisteredViewById(viewId) : nullptr;
  platform::SceneObject* object = view != nullptr ? FindPath(view->Object(), buttonPath) : nullptr;
  platform::Button* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
  if (button == nullptr) {
    if (view != nullptr) platform::LogWarning("No button " + std::string(buttonPath) + " in " + std::string(viewId));
    return;
  }
  button->onClick.AddListener([this, handler = std::move(handler)] {
    sounds.Play(ClickSound);
    handler();
  });
}
