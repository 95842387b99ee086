#pragma once
// FloatingSceneObject: a payout number that rises from where it was placed and fades out, then
// switches its object off (returning a pooled copy to its pool).
//
// Template form (registered as "FloatingSceneObject"; the object members are paths from the
// template root, and an absent one leaves that part unset):
//
//   { "type": "FloatingSceneObject", "moveAmount": 0.6, "moveTime": 0.8,
//     "label": "label", "coin": "coinObj", "coinObj": "coinObj", "DoubleCoinObj": "DoubleCoinObj",
//     "bucksObj": "bucksObj", "partyNoteObj": "partyNoteObj" }
//
// "label" names the object with the TextRenderer and "coin" the one with the SpriteRenderer that
// fades with it.

#include <array>
#include <string>
#include <string_view>

#include "game/effects/floating_scene_object_type.h"
#include "platform/core/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace platform {
class SpriteRenderer;
class TemplateLibrary;
class TextRenderer;
}  // namespace platform

class FloatingSceneObject : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "FloatingSceneObject";

  static void Register(platform::TemplateLibrary& templates);

  float moveAmount = 0.6f;  // local units risen
  float moveTime = 0.8f;    // seconds of the rise and of the fade
  platform::ComponentRef<platform::TextRenderer> label;
  platform::ComponentRef<platform::SpriteRenderer> coin;
  platform::ObjectRef coinObj;
  platform::ObjectRef DoubleCoinObj;
  platform::ObjectRef bucksObj;
  platform::ObjectRef partyNoteObj;

  // Indexes the pictures by FloatingSceneObjectType.
  void Awake() override;

  void SetText(std::string text, platform::Color color);
  void SetText(std::string text);
  // Shows that picture and hides the other two; the double coin only stays up for Coin.
  void SetImageType(FloatingSceneObjectType type);
  // While true the double coin shows in place of the coin.
  void SetDoubleCoinProduction(bool value);
  // Restarts the rise and fade from where the object stands now: tweens still running on it from
  // an earlier use are cancelled, the text and the coin are opaque again. At the end of the rise
  // the object is deactivated. An AutoDisable on the same object starts counting afresh.
  void Animate();

  const std::array<platform::ObjectRef, 3>& SceneObjects() const { return _sceneObjects; }

 private:
  std::array<platform::ObjectRef, static_cast<std::size_t>(FloatingSceneObjectType::NumOfFloatingSceneObjectType)>
      _sceneObjects{};
};
