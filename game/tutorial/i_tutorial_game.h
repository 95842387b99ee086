#pragma once
// ITutorialGame: what the tutorial asks of the screens around it — whether a panel is shown,
// whether the new-building panel has a discovery to show, restarting the world-switch cool-down
// and turning on the first world's double-production control once the shop lesson is done.
// NoTutorialGame answers "nothing shown" and does nothing.

class ITutorialGame {
 public:
  virtual ~ITutorialGame() = default;

  virtual bool IsShowingPanel() const = 0;
  virtual bool HasDiscover() const = 0;
  virtual void RestartCoolDown() = 0;
  virtual void EnableDoubleGoldProduction() = 0;
};

class NoTutorialGame final : public ITutorialGame {
 public:
  bool IsShowingPanel() const override { return false; }
  bool HasDiscover() const override { return false; }
  void RestartCoolDown() override {}
  void EnableDoubleGoldProduction() override {}
};
