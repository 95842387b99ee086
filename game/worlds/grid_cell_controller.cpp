/*
 * Turns a cell's lock flag, highlight state and padlock flag into the enabled flags of the tile's
 * sprites. Register builds the component from template data, and references stay empty for parts
 * the template does not name. SetUnlocked stores the flag that SetState and LockShown read, so it
 * comes first and a SetState call then settles the highlights. Sprite access goes through helpers
 * that skip an empty reference, so a tile may lack parts.
 */
#include "game/worlds/grid_cell_controller.h"

#include <memory>
#include <string>

#include "game/entities/pooled_objects.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/template_library.h"

namespace {

void Show(const platform::ComponentRef<platform::SpriteRenderer>& sprite, bool shown) {
  if (platform::SpriteRenderer* s = sprite.Get()) s->SetEnabled(shown);
}

void Order(const platform::ComponentRef<platform::SpriteRenderer>& sprite, int order) {
  if (platform::SpriteRenderer* s = sprite.Get()) s->sortingOrder = order;
}

void ShowStars(const platform::ComponentRef<platform::ParticleEffect>& stars, bool shown) {
  platform::ParticleEffect* p = stars.Get();
  if (p == nullptr) return;
  p->SetEnabled(shown);
  if (shown) {
    p->Play();
  } else {
    p->Stop();
  }
}

// Resolves the template member `key` (a path below the root) to the T on that object.
template <class T>
void Bind(const nlohmann::json& data, const char* key, platform::TemplateContext& ctx,
          platform::ComponentRef<T>& target) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_string()) return;
  // The callback writes through a reference into the component; a path that resolves to no object
  // stores an empty reference.
  ctx.ResolveObject(it->get<std::string>(), [&target](platform::SceneObject* object) {
    target = platform::ComponentRef<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
  });
}

}  // namespace

void GridCellController::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName),
                     [](const nlohmann::json& data, platform::SceneObject&, platform::TemplateContext& ctx) {
                       auto tile = std::make_unique<GridCellController>();
                       // The component lives as long as the tree being built, so the references
                       // may be filled in once the whole tree exists.
                       Bind(data, "highlight", ctx, tile->highlightRenderer);
                       Bind(data, "locked", ctx, tile->lockedCellRenderer);
                       Bind(data, "unlocked", ctx, tile->unlockedCellRenderer);
                       Bind(data, "lock", ctx, tile->lockRenderer);
                       Bind(data, "mergeHighlight", ctx, tile->mergeHighlight);
                       Bind(data, "partyHighlight", ctx, tile->partyHighlight);
                       Bind(data, "partyStars", ctx, tile->partyStarsParticle);
                       // Moving the pointer leaves the component at its heap address, so the
                       // references captured by Bind stay valid.
                       return std::unique_ptr<platform::Component>(std::move(tile));
                     });
}

void GridCellController::SetState(CellState state) {
  cellState = state;
  switch (state) {
    case CellState::Normal:
      Show(unlockedCellRenderer, isUnlocked);
      Show(lockedCellRenderer, !isUnlocked);
      if (isUnlocked) {
        Show(highlightRenderer, false);
        Show(mergeHighlight, false);
      }
      break;
    // Touches one sprite only: an unlocked cell going from MergeHighlighted to Highlighted keeps
    // both highlights on until Normal or Hidden clears them.
    case CellState::MergeHighlighted:
      Show(mergeHighlight, isUnlocked);
      break;
    case CellState::Highlighted:
      Show(highlightRenderer, isUnlocked);
      break;
    // Ignores isUnlocked and leaves it as it was, so a later Normal brings an unlocked cell's tile
    // back.
    case CellState::Hidden:
      Show(lockedCellRenderer, true);
      Show(unlockedCellRenderer, false);
      Show(highlightRenderer, false);
      Show(mergeHighlight, false);
      break;
  }
}

void GridCellController::SetUnlocked(bool unlocked, bool triggerFX) {
  // Must be stored before LockShown() is called below, which reads it to decide on the padlock.
  isUnlocked = unlocked;
  Show(unlockedCellRenderer, unlocked);
  Show(lockedCellRenderer, !unlocked);
  Show(lockRenderer, LockShown());
  Show(highlightRenderer, !unlocked);
  Show(mergeHighlight, !unlocked);
  // A party house loses its stars here whichever way the flag goes, until SetAsPartyHouse(true) is
  // called again.
  ShowStars(partyStarsParticle, false);
  if (triggerFX) {
    if (platform::SceneObject* effect = PooledObjects::Request(UnlockEffectId).Get()) {
      effect->SetPosition(Object().Position());
    }
  }
}

void GridCellController::SetLockShown(bool shown) {
  // Remembered even while the cell is unlocked, so the padlock appears if the cell is locked
  // later.
  lockShown = shown;
  Show(lockRenderer, LockShown());
}

// With order -3 the tiles and drag highlight get -3, the merge highlight and padlock -2, the stars
// -1.
void GridCellController::SetSortOrder(int order) {
  Order(highlightRenderer, order);
  Order(lockedCellRenderer, order);
  Order(unlockedCellRenderer, order);
  Order(mergeHighlight, order + 1);
  Order(lockRenderer, order + 1);
  if (partyHighlight.Get() != nullptr && partyStarsParticle.Get() != nullptr) {
    partyStarsParticle.Get()->sortingOrder = order + 2;
    Order(partyHighlight, order + 1);
  }
}

void GridCellController::SetAsPartyHouse(bool value) { ShowStars(partyStarsParticle, value); }
