#pragma once
// NoMysteryBoxPanel: no mystery-box panel exists; tapped boxes stay closed.

#include "game/gameplay/i_mystery_box_panel.h"

class NoMysteryBoxPanel final : public IMysteryBoxPanel {
 public:
  bool IsAvailable() const override { return false; }
  void Open(GameEntity& /*box*/, World& /*world*/, OpenCallback /*done*/) override {}
};
