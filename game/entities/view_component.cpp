/*
 * Moves, orders and decorates an entity's scene object, resolving the handle anew in each call.
 * The party animation changes the object tree: a party object goes under the view and the sprite
 * object under that, and ending it puts the sprite back before the party object is destroyed.
 * Sprite lookups therefore try the wrapper first, so drawing orders reach the same sprite in both
 * states. Whether a party is on is read from the tree alone; no flag is kept.
 */
#include "game/entities/view_component.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/entities/pooled_objects.h"
#include "game/entities/scene_object_destroy_extension.h"
#include "platform/app/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace {

// The name is lowered first because PartyAnimName is lower case, so an object called "PartyAnim"
// matches.
bool NameHasPartyAnim(const std::string& name) {
  std::string lower = name;
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(ViewComponent::PartyAnimName) != std::string::npos;
}

}  // namespace

void ViewComponent::SetViewToPosition(platform::Vector3 position) {
  if (platform::SceneObject* object = view.Get()) object->SetPosition(position);
}

platform::TweenHandle ViewComponent::LerpViewToPosition(platform::Vector3 end, float duration,
                                                        platform::Ease easeType, std::function<void()> onComplete) {
  if (view.Get() == nullptr) {
    if (onComplete) onComplete();
    return {};
  }
  // A value tween not tied to the object: should the object die on the way, the completion still
  // runs, so whoever waits for the slide (a temp-locked cell) is released.
  platform::ObjectRef target = view;
  // Shared so that copies of the step see one start position; it stays empty until the first step
  // finds the object alive.
  auto start = std::make_shared<std::optional<platform::Vector3>>();
  auto step = [target, start, end](float t) {
    platform::SceneObject* o = target.Get();
    if (o == nullptr) return;
    if (!start->has_value()) *start = o->Position();  // read when the slide begins, like a move tween
    o->SetPosition(platform::Vector3::Lerp(**start, end, t));
  };
  // The exact end is set before the caller is told, so onComplete sees the object in its final
  // place. A dead object skips the move but not the call.
  auto settle = [target, end, done = std::move(onComplete)]() {
    if (platform::SceneObject* o = target.Get()) o->SetPosition(end);
    if (done) done();
  };
  return platform::Engine::Current().tweens.Start(
      platform::Tween::Value(0.0f, 1.0f, duration, std::move(step), {.ease = easeType, .onComplete = std::move(settle)}));
}

// With a factor of 4, row 3 draws at 12 with its ice at 13, and row 4 starts at 16.
void ViewComponent::SetViewLayerOrder(int sortOrder) { SetSpriteRendererSortLayer(sortOrder * SortOrderFactor); }

void ViewComponent::SetSpriteRendererSortLayer(int sortOrder) {
  platform::SpriteRenderer* sprite = FirstSprite();
  if (sprite == nullptr) return;
  sprite->sortingOrder = sortOrder;
  if (platform::SpriteRenderer* ice = IceSprite()) ice->sortingOrder = sortOrder + 1;
}

void ViewComponent::UpdateFreezeAnimation(float process) {
  platform::SpriteRenderer* ice = IceSprite();
  if (ice == nullptr || !ice->sprite) return;
  const float fullHeight = static_cast<float>(ice->sprite->pixelHeight);
  // Clamped so that a process outside 0 to 1 neither inverts nor overstretches the ice. For a
  // picture 200 pixels high, 0.25 gives 50 pixels, drawn 0.5 units high, and 1.3 stays at 200.
  const float height = std::clamp(fullHeight * process, 0.0f, fullHeight);
  // Pictures are drawn at 100 pixels per unit, so the sliced size is in pixels times 0.01.
  ice->drawSize = platform::Vector2{static_cast<float>(ice->sprite->pixelWidth) * 0.01f, height * 0.01f};
}

void ViewComponent::SetPartyHouse(bool value) {
  if (value) SetPartyAnimation(true);
}

// Starting tries three sources in turn: a wrapper that already holds the sprite, a party object
// found near the sprite, and last a copy from the pool. Ending needs an animator somewhere in the
// view and does nothing without one.
void ViewComponent::SetPartyAnimation(bool value) {
  platform::SceneObject* object = view.Get();
  if (object == nullptr) return;
  const platform::Vector3 at = object->Position();

  if (value) {
    if (platform::SceneObject* wrapper = FindWrapper(*object)) {
      wrapper->SetActive(true);
      return;
    }
    platform::SpriteRenderer* sprite = FirstSprite();
    if (sprite == nullptr) return;
    platform::SceneObject& spriteObject = sprite->Object();
    // A sprite on the view's own object cannot be wrapped by a child of that object.
    if (&spriteObject == object) return;
    platform::SceneObject* party = FindPartyAnimation(spriteObject);
    if (party == nullptr) party = PooledObjects::Request(PartyAnimPoolId).Get();
    // A wrapper inside the sprite object would make the sprite its own ancestor.
    if (party == nullptr || party == &spriteObject || party->IsChildOf(&spriteObject)) return;
    // The party object goes under the view before the sprite goes under it, so the sprite ends up
    // inside the view's tree again. Each is put at the view's position after its own reparenting,
    // and the party object is shown only once the sprite is inside.
    party->SetParent(object);
    party->SetPosition(at);
    spriteObject.SetParent(party);
    spriteObject.SetPosition(at);
    party->SetActive(true);
    return;
  }

  if (object->GetComponentInChildren<platform::Animator>(true) == nullptr) return;
  platform::SceneObject* party = FindWrapper(*object);
  if (party != nullptr) {
    // The sprite is taken out first, so that it is no longer part of the party object when that is
    // destroyed below.
    if (platform::SceneObject* wrapped = WrappedSprite(*party)) {
      wrapped->SetParent(object);
      wrapped->SetPosition(at);
    }
  } else if (platform::SpriteRenderer* sprite = FirstSprite()) {
    // No party object holds the sprite, so one standing near it is looked for; a null result is
    // fine for the destroy call.
    party = FindPartyAnimation(sprite->Object());
  }
  SceneObjectDestroyExtension::DestroySceneObject(party);
}

void ViewComponent::RemovePartyHouse() {
  platform::SceneObject* object = view.Get();
  if (object == nullptr) return;
  // Tested before the animation ends, because ending it may take away the view's only animator,
  // and the particles have to be hidden in that case too.
  if (object->GetComponentInChildren<platform::Animator>(true) == nullptr) return;
  SetPartyAnimation(false);
  if (auto* particles = object->GetComponentInChildren<platform::ParticleEffect>(true)) {
    particles->Object().SetActive(false);
  }
}

void ViewComponent::SetPlayNode(bool /*value*/) {}

platform::SpriteRenderer* ViewComponent::FirstSprite() const {
  platform::SceneObject* object = view.Get();
  if (object == nullptr) return nullptr;
  // Wrapping moves the sprite object behind its former siblings; it stays the building's sprite.
  if (platform::SceneObject* wrapper = FindWrapper(*object)) {
    if (platform::SceneObject* wrapped = WrappedSprite(*wrapper)) return wrapped->GetComponent<platform::SpriteRenderer>();
  }
  return object->GetComponentInChildren<platform::SpriteRenderer>();
}

platform::SpriteRenderer* ViewComponent::IceSprite() const {
  platform::SceneObject* object = view.Get();
  if (object == nullptr) return nullptr;
  platform::SceneObject* ice = object->FindChild(IceChildName);
  return ice != nullptr ? ice->GetComponent<platform::SpriteRenderer>() : nullptr;
}

// The search starts at the sprite's parent, so siblings of the sprite count. It can also return an
// object inside the sprite object, which is why SetPartyAnimation checks the ancestry before
// wrapping.
platform::SceneObject* ViewComponent::FindPartyAnimation(const platform::SceneObject& spriteObject) {
  platform::SceneObject* parent = spriteObject.Parent();
  if (parent == nullptr) return nullptr;
  for (platform::Animator* animator : parent->GetComponentsInChildren<platform::Animator>(true)) {
    if (NameHasPartyAnim(animator->Object().Name())) return &animator->Object();
  }
  return nullptr;
}

platform::SceneObject* ViewComponent::FindWrapper(const platform::SceneObject& viewObject) {
  for (platform::Animator* animator : viewObject.GetComponentsInChildren<platform::Animator>(true)) {
    platform::SceneObject& candidate = animator->Object();
    // The view object itself is ruled out: if its own name matched, its sprite child would make it
    // look like a wrapper, and ending the animation would destroy the whole view.
    if (&candidate != &viewObject && NameHasPartyAnim(candidate.Name()) && WrappedSprite(candidate) != nullptr) {
      return &candidate;
    }
  }
  return nullptr;
}

platform::SceneObject* ViewComponent::WrappedSprite(const platform::SceneObject& wrapper) {
  for (platform::SceneObject* child : wrapper.Children()) {
    if (child->GetComponent<platform::SpriteRenderer>() != nullptr) return child;
  }
  return nullptr;
}
