#pragma once
// NoMysteryBoxPanel: no mystery-box panel exists; the crate opener then opens a tapped box by its roll.

#include "game/gameplay/i_mystery_box_panel.h"

class NoMysteryBoxPanel final : public IMysteryBoxPanel {
 public:
  bool IsAvailable() const override { return false; }
  void Open(GameEntity& /*box*/, World& /*world*/, OpenCallback /*done*/) override {}
};
