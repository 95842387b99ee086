#pragma once
// GridCellController: the view component of one cell's tile: which of its sprites show for the
// cell's lock state and highlight state, and their drawing order.
//
// Template form (registered as "GridCellController"; every member names an object of the tile's
// template by its path from the template root, "" being the root, and an absent member leaves the
// part unset):
//
//   { "type": "GridCellController", "highlight": "Highlight", "locked": "Locked",
//     "unlocked": "Unlocked", "lock": "Lock", "mergeHighlight": "MergeHighlight",
//     "partyHighlight": "PartyHighlight", "partyStars": "PartyStars" }
//
// The named objects carry a SpriteRenderer (a ParticleEffect for "partyStars"). A sprite is shown
// and hidden through its renderer's enabled flag, so the objects themselves stay active.

#include <string_view>

#include "game/worlds/cell_state.h"
#include "platform/scene/component.h"

namespace platform {
class ParticleEffect;
class SpriteRenderer;
class TemplateLibrary;
}  // namespace platform

class GridCellController : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "GridCellController";
  static constexpr std::string_view UnlockEffectId = "unlockZoneFX";

  // Lets tile templates carry this component.
  static void Register(platform::TemplateLibrary& templates);

  CellState cellState = CellState::Normal;
  bool isUnlocked = false;
  platform::ComponentRef<platform::SpriteRenderer> highlightRenderer;     // drag target
  platform::ComponentRef<platform::SpriteRenderer> lockedCellRenderer;    // tile while locked
  platform::ComponentRef<platform::SpriteRenderer> unlockedCellRenderer;  // tile while unlocked
  // A padlock over a locked tile, shown only where it helps (the cells the next level opens), so
  // the locked ground around the open area stays calm. May be absent.
  platform::ComponentRef<platform::SpriteRenderer> lockRenderer;
  platform::ComponentRef<platform::SpriteRenderer> mergeHighlight;        // marks a merge partner
  platform::ComponentRef<platform::SpriteRenderer> partyHighlight;        // may be absent
  platform::ComponentRef<platform::ParticleEffect> partyStarsParticle;    // may be absent

  // Normal: the tile of the lock state; an unlocked cell also drops both highlights (a locked one
  // keeps them as they were). MergeHighlighted / Highlighted: that highlight shows on an unlocked
  // cell and hides on a locked one, nothing else changes. Hidden: the locked tile, no highlight.
  void SetState(CellState state);
  void OnDragEnter() { SetState(CellState::Highlighted); }
  void OnDragLeave() { SetState(CellState::Normal); }
  // Stores the flag and shows the matching tile. Both highlights are set to the opposite of the
  // flag; the SetState call that always follows settles them. The party stars are hidden. With
  // `triggerFX` the pooled "unlockZoneFX" effect is shown at the tile.
  void SetUnlocked(bool unlocked, bool triggerFX);
  // Whether the padlock shows while the cell is locked (an unlocked cell never shows it).
  void SetLockShown(bool shown);
  bool LockShown() const { return lockShown && !isUnlocked; }
  // Tiles and drag highlight at `order`, merge highlight and padlock one above; with both party
  // parts, the party highlight one above and the stars two above.
  void SetSortOrder(int order);
  void SetAsPartyHouse(bool value);

 private:
  bool lockShown = false;
};
