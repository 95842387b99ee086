/*
 * Fills in and animates a payout number made of a text and one of several pictures. Register reads
 * the template and binds the parts, Awake gathers three of the pictures into an array, and the
 * setters choose what is shown. Animate comes last, once the object is placed and filled in: it
 * clears earlier tweens, then starts the rise and the fades together, and the end of the rise
 * switches the object off.
 */
#include "game/effects/floating_scene_object.h"

#include <memory>
#include <utility>

#include "game/effects/auto_disable.h"
#include "game/effects/template_refs.h"
#include "platform/app/engine.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"
#include "platform/tween/tween.h"

namespace {

void Show(const platform::ObjectRef& picture, bool shown) {
  if (platform::SceneObject* object = picture.Get()) object->SetActive(shown);
}

}  // namespace

void FloatingSceneObject::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName),
                     [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext& ctx) {
                       auto component = std::make_unique<FloatingSceneObject>();
                       component->moveAmount = data.value("moveAmount", component->moveAmount);
                       component->moveTime = data.value("moveTime", component->moveTime);
                       // The binders keep references to these fields and fill them later, so the
                       // component must stay at one address. Moving the unique_ptr below passes on
                       // ownership without moving the component.
                       effect_refs::BindComponent(data, "label", ctx, component->label);
                       effect_refs::BindComponent(data, "coin", ctx, component->coin);
                       effect_refs::BindObject(data, "coinObj", ctx, component->coinObj);
                       effect_refs::BindObject(data, "DoubleCoinObj", ctx, component->DoubleCoinObj);
                       effect_refs::BindObject(data, "bucksObj", ctx, component->bucksObj);
                       effect_refs::BindObject(data, "partyNoteObj", ctx, component->partyNoteObj);
                       return std::unique_ptr<platform::Component>(std::move(component));
                     });
}

void FloatingSceneObject::Awake() {
  // These are copies of the handles, so the members must be bound before Awake runs, and a later
  // change to one does not reach the array.
  _sceneObjects[static_cast<std::size_t>(FloatingSceneObjectType::Coin)] = coinObj;
  _sceneObjects[static_cast<std::size_t>(FloatingSceneObjectType::Bucks)] = bucksObj;
  _sceneObjects[static_cast<std::size_t>(FloatingSceneObjectType::PartyNote)] = partyNoteObj;
}

void FloatingSceneObject::SetText(std::string text, platform::Color color) {
  if (platform::TextRenderer* renderer = label.Get()) {
    renderer->text = std::move(text);
    renderer->color = color;
  }
}

void FloatingSceneObject::SetText(std::string text) {
  if (platform::TextRenderer* renderer = label.Get()) renderer->text = std::move(text);
}

void FloatingSceneObject::SetImageType(FloatingSceneObjectType type) {
  // For Bucks (1), entry 0 is hidden, entry 1 shown and entry 2 hidden. An unset picture is passed
  // over by Show.
  for (std::size_t i = 0; i < _sceneObjects.size(); ++i) Show(_sceneObjects[i], i == static_cast<std::size_t>(type));
  // A double coin left from a coin payout would otherwise stand beside the new picture.
  if (type != FloatingSceneObjectType::Coin) Show(DoubleCoinObj, false);
}

void FloatingSceneObject::SetDoubleCoinProduction(bool value) {
  // A false value switches the coin on whatever picture was chosen before, so this belongs to coin
  // payouts, after SetImageType(Coin).
  Show(DoubleCoinObj, value);
  Show(coinObj, !value);
}

void FloatingSceneObject::Animate() {
  platform::TweenManager& tweens = platform::Engine::Current().tweens;
  platform::SceneObject& self = Object();
  platform::TextRenderer* text = label.Get();
  platform::SpriteRenderer* sprite = coin.Get();

  // Colour tweens are held by their renderer's object, so those are cancelled too.
  tweens.CancelAll(self.Ref());
  if (text != nullptr) tweens.CancelAll(text->Object().Ref());
  if (sprite != nullptr) tweens.CancelAll(sprite->Object().Ref());
  if (sprite != nullptr) sprite->color = platform::Color::White();
  // Only the alpha is reset, so a colour given through SetText survives.
  if (text != nullptr) text->color.a = 1.0f;
  // An AutoDisable beside it is only a backstop for copies nobody animates; a restarted rise gets
  // its whole time again.
  if (AutoDisable* backstop = self.GetComponent<AutoDisable>()) backstop->timeCounter = 0.0f;

  const platform::ObjectRef selfRef = self.Ref();
  // The rise is relative to the current local y: from 2.0 with the default amount it ends at 2.6.
  // OutQuad covers three quarters of that by half time.
  tweens.Start(platform::Tween::LocalMoveYBy(self, moveAmount, moveTime,
                                             {.ease = platform::Ease::OutQuad, .onComplete = [selfRef] {
                                                if (platform::SceneObject* o = selfRef.Get()) o->SetActive(false);
                                              }}));
  // The fades last as long as the rise, so they finish together. InCubic keeps the number readable
  // early on: at half time the alpha has lost 0.5³ = 0.125 and stands at 0.875.
  if (text != nullptr) {
    tweens.Start(platform::Tween::TextAlphaTo(*text, 0.0f, moveTime, {.ease = platform::Ease::InCubic}));
  }
  if (sprite != nullptr) {
    tweens.Start(platform::Tween::SpriteColorTo(*sprite, platform::Color{1, 1, 1, 0}, moveTime,
                                                {.ease = platform::Ease::InCubic}));
  }
}
