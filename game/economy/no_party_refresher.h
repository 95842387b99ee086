#pragma once
// NoPartyRefresher: there are no parties to refresh.

#include "game/economy/i_party_refresher.h"

class NoPartyRefresher final : public IPartyRefresher {
 public:
  void RefreshParties() override {}
};
