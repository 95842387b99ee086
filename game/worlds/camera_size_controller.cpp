/*
 * Keeps three cameras at one orthographic size and moves the main one to the frame chosen by
 * Target. The constructor and the instant refit write that frame at once, while the smooth refit
 * hands it to two tweens whose steps write to the cameras. The next smooth zoom starts from
 * currCameraSize and currYPos, and Execute compares the window with fittedScreen, so every refit
 * has to keep these up to date. The tweens capture this object and are therefore cancelled in its
 * destructor.
 */
#include "game/worlds/camera_size_controller.h"

#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/game_config.h"
#include "game/data/scene_tags.h"
#include "game/worlds/world.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

namespace {

platform::ComponentRef<platform::Camera> FindCamera(platform::Scene& scene, std::string_view tag) {
  platform::SceneObject* object = scene.FindWithTag(tag);
  return platform::ComponentRef<platform::Camera>(object != nullptr ? object->GetComponent<platform::Camera>()
                                                                    : nullptr);
}

}  // namespace

// No open-area source can be set yet, so this first fit comes from the progression table.
CameraSizeController::CameraSizeController(DataProvider& dataProvider_) : dataProvider(dataProvider_) {
  platform::Scene& scene = platform::Engine::Current().GetScene();
  mainCamera = FindCamera(scene, SceneTags::MAIN_CAMERA);
  dragCamera = FindCamera(scene, SceneTags::DRAG_CAMERA);
  uiCamera = FindCamera(scene, SceneTags::UI_CAMERA);
  const CameraFrame target = Target();
  currCameraSize = target.size;
  currXPos = target.x;
  currYPos = target.y;
  fittedScreen = platform::Engine::Current().screenSize;
  SetSizes(currCameraSize);
  PlaceMainCamera(currXPos, currYPos);
}

CameraSizeController::~CameraSizeController() {
  sizeTween.Cancel();
  positionTween.Cancel();
}

// CameraFraming::Fit also gives nothing for an empty open box or a window without area; the
// progression table then supplies the frame.
CameraFrame CameraSizeController::Target() const {
  if (openAreaSource) {
    if (std::optional<FramingArea> area = openAreaSource()) {
      if (auto frame = CameraFraming::Fit(*area, platform::Engine::Current().screenSize)) return *frame;
    }
  }
  const WorldType world = World::ActiveWorld();
  return {dataProvider.GetCameraSize(world), dataProvider.GetCameraXPosition(world),
          dataProvider.GetCameraYPosition(world)};
}

void CameraSizeController::Execute() {
  const platform::Vector2 screen = platform::Engine::Current().screenSize;
  if (screen.x == fittedScreen.x && screen.y == fittedScreen.y) return;
  UpdateSizeAndPositionInstant();
}

// A camera that was not found is skipped, and the others still get the size.
void CameraSizeController::SetSizes(float size) {
  for (const auto* camera : {&mainCamera, &dragCamera, &uiCamera}) {
    if (platform::Camera* c = camera->Get()) c->orthographicSize = size;
  }
}

void CameraSizeController::PlaceMainCamera(float x, float y) {
  platform::Camera* camera = mainCamera.Get();
  if (camera == nullptr) return;
  platform::SceneObject& object = camera->Object();
  // Keeps z, since a frame covers only x and y.
  object.SetPosition({x, y, object.Position().z});
}

void CameraSizeController::UpdateSizeAndPosition() {
  platform::TweenManager& tweens = platform::Engine::Current().tweens;
  const GameConfig* config = dataProvider.TryGetSingleData<GameConfig>(DataPaths::GAME_CONFIG);
  const float duration = config != nullptr ? config->cameraZoomOutTime : 0.0f;
  const CameraFrame target = Target();
  const float targetSize = target.size;
  // Recorded before the zoom runs; otherwise Execute would still see a changed window on its next
  // call and snap to the target.
  fittedScreen = platform::Engine::Current().screenSize;

  // Our own zooms are completed by handle too: without a main camera they are tied to nothing.
  tweens.Complete(sizeTween);
  tweens.Complete(positionTween);
  platform::Camera* main = mainCamera.Get();
  const platform::ObjectRef tie = main != nullptr ? main->Object().Ref() : platform::ObjectRef{};
  if (tie) tweens.CancelAll(tie, true);

  // The old tweens had to complete before this point because their onComplete writes the start
  // values: a zoom from 5 to 7 interrupted at 6 leaves currCameraSize at 7, and the new one starts
  // there.
  auto sizeStep = [this](float value) { SetSizes(value); };
  platform::TweenOptions sizeOptions{.onComplete = [this, targetSize] { currCameraSize = targetSize; }};
  sizeTween = tie ? tweens.Start(platform::Tween::Value(tie, currCameraSize, targetSize, duration, sizeStep, sizeOptions))
                  : tweens.Start(platform::Tween::Value(currCameraSize, targetSize, duration, sizeStep, sizeOptions));

  const float targetX = target.x;
  const float targetY = target.y;
  // x is not tweened, so its target is recorded now; currYPos follows only when the move
  // completes.
  currXPos = targetX;
  auto positionStep = [this, targetX](float value) { PlaceMainCamera(targetX, value); };
  platform::TweenOptions positionOptions{.onComplete = [this, targetY] { currYPos = targetY; }};
  positionTween =
      tie ? tweens.Start(platform::Tween::Value(tie, currYPos, targetY, duration, positionStep, positionOptions))
          : tweens.Start(platform::Tween::Value(currYPos, targetY, duration, positionStep, positionOptions));
}

void CameraSizeController::UpdateSizeAndPositionInstant() {
  // Cancelled first, or a later tween step would overwrite the frame set below.
  sizeTween.Cancel();
  positionTween.Cancel();
  const CameraFrame target = Target();
  fittedScreen = platform::Engine::Current().screenSize;
  SetSizes(target.size);
  currCameraSize = target.size;
  PlaceMainCamera(target.x, target.y);
  currXPos = target.x;
  currYPos = target.y;
}
