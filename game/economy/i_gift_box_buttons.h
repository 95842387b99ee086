#pragma once
// IGiftBoxButtons: the two gift buttons of a shop view, of which one shows at a time: the gift
// itself while it can be claimed, its countdown otherwise.

class IGiftBoxButtons {
 public:
  virtual ~IGiftBoxButtons() = default;

  virtual void ShowGiftBoxButtons(bool readyForClaim) = 0;
};
