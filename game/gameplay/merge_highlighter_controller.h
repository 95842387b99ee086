#pragma once
// MergeHighlighterController: marks, on the grid of one world, the buildings the dragged building
// could merge with — same family, same level, not a crate — and switches on the "MaxLevel" marker
// of a partner at the top level of the displayed world (29 in First, 20 in Second).
//
// Marks are held by handle, so a tile or marker destroyed meanwhile is skipped by Clear.

#include <vector>

#include "platform/ecs/i_initialize_system.h"
#include "platform/scene/component.h"

class GameEntity;
class GridCellController;
class World;

namespace platform {
class SpriteRenderer;
}  // namespace platform

class MergeHighlighterController : public platform::IInitializeSystem {
 public:
  static constexpr int FirstWorldMaxLevel = 29;
  static constexpr int SecondWorldMaxLevel = 20;
  static constexpr const char* MaxLevelSpriteName = "MaxLevel";

  explicit MergeHighlighterController(World& world);

  // Starts with no marks.
  void Initialize() override;

  // Marks every partner of `building` (see the header comment). A tile may be listed more than
  // once; Clear handles repeats.
  void HighlightMerges(const GameEntity& building);
  // Every marked tile back to Normal, every marker switched off; both lists emptied.
  void Clear();

  const std::vector<platform::ComponentRef<GridCellController>>& HighlightedCells() const { return highlightedCells; }
  const std::vector<platform::ComponentRef<platform::SpriteRenderer>>& MaxLevelSprites() const {
    return maxLevelSprites;
  }

 private:
  void MarkMaxLevel(GameEntity& partner);

  World& _world;
  std::vector<platform::ComponentRef<GridCellController>> highlightedCells;
  std::vector<platform::ComponentRef<platform::SpriteRenderer>> maxLevelSprites;
};
