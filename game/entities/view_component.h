#pragma once
// ViewComponent: ties an entity to its scene object and carries the entity's game id.
//
// The scene object is held by handle; every operation skips quietly when the entity has no object
// (its template did not load) or the object is gone.
//
// Drawing order. SetViewLayerOrder takes a grid row order and spreads it by SortOrderFactor, so
// the overlays of one building (the "ice" child at +1) never reach the next row's building.
//
// The party animation wraps the building's sprite object in a party-animation object (an
// animation controller whose object's name contains "partyanim"), so the wrapper's dance moves
// the sprite while the view itself stays on its cell.

#include <functional>
#include <string_view>

#include "platform/core/vector.h"
#include "platform/ecs/entity_component.h"
#include "platform/scene/object_ref.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class SceneObject;
class SpriteRenderer;
}  // namespace platform

class ViewComponent : public platform::EntityComponent {
 public:
  static constexpr int SortOrderFactor = 4;
  static constexpr std::string_view IceChildName = "ice";
  static constexpr std::string_view PartyAnimName = "partyanim";  // lower case, part of the object name
  static constexpr std::string_view PartyAnimPoolId = "PartyAnim";

  platform::ObjectRef view;
  int entityId = -1;  // the world manager's id; -1 until one is assigned

  void SetViewToPosition(platform::Vector3 position);
  // Slides the object to `end` on the engine's tweens (game time), from where it is when the slide
  // begins; on completion the position is exactly `end` and then `onComplete` runs. The completion
  // runs even when the object dies on the way, and at once when there is no object, so whoever
  // waits for the slide is never left waiting. A null handle when nothing slides.
  platform::TweenHandle LerpViewToPosition(platform::Vector3 end, float duration, platform::Ease easeType,
                                           std::function<void()> onComplete = {});

  // SetSpriteRendererSortLayer(sortOrder * SortOrderFactor).
  void SetViewLayerOrder(int sortOrder);
  // The first sprite of the object (itself, then its children) draws at `sortOrder`, a direct
  // child "ice" at sortOrder + 1.
  void SetSpriteRendererSortLayer(int sortOrder);
  // Grows the "ice" child's sprite from the bottom: its drawn height is the picture's height times
  // `process`, kept within [0, full height].
  void UpdateFreezeAnimation(float process);

  // true starts the party animation; false does nothing (RemovePartyHouse ends it).
  void SetPartyHouse(bool value);
  void SetPartyAnimation(bool value);
  // Ends the party animation and hides the first particle effect of the view, when the view has an
  // animation controller.
  void RemovePartyHouse();
  void SetPlayNode(bool value);

  // The building's sprite: the one a party wrapper holds, else the object's first sprite renderer
  // (itself, then its children), or null.
  platform::SpriteRenderer* FirstSprite() const;
  // The direct child "ice"'s sprite renderer, or null.
  platform::SpriteRenderer* IceSprite() const;

 private:
  // The first party-animation object among the animation controllers of the sprite object's
  // parent and its descendants, or null.
  static platform::SceneObject* FindPartyAnimation(const platform::SceneObject& spriteObject);
  // The party-animation object under the view that currently holds the building's sprite, or null.
  static platform::SceneObject* FindWrapper(const platform::SceneObject& viewObject);
  // The wrapper's direct child with a sprite renderer, or null.
  static platform::SceneObject* WrappedSprite(const platform::SceneObject& wrapper);
};
