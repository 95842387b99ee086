#pragma once
// The order in which a camera draws: every active, enabled sprite, text and particle effect on a
// layer the camera draws, back to front. Renderers draw it as is; hit tests read it backwards
// (front first), so what a player sees on top is what a press reaches.

#include <cstdint>
#include <vector>

#include "platform/scene/scene.h"

namespace platform {

class SpriteRenderer;
class TextRenderer;
class ParticleEffect;
class Camera;

struct DrawItem {
  SceneObject* object = nullptr;
  SpriteRenderer* sprite = nullptr;      // exactly one of these three is set
  TextRenderer* text = nullptr;
  ParticleEffect* particles = nullptr;
  int sortingOrder = 0;
  float z = 0.0f;
  std::uint32_t sequence = 0;  // scene order
};

std::vector<DrawItem> BuildRenderList(const Scene& scene, std::uint32_t layerMask);

// Cameras by ascending depth (active and enabled only).
std::vector<Camera*> CamerasInDrawOrder(const Scene& scene);

// What a whole frame draws: the cameras in draw order and each one's render list, the same as
// CamerasInDrawOrder and BuildRenderList for each, found in one walk of the scene.
struct FrameDrawLists {
  std::vector<Camera*> cameras;
  std::vector<std::vector<DrawItem>> items;  // per camera
};
FrameDrawLists BuildFrameDrawLists(const Scene& scene);

}  // namespace platform
