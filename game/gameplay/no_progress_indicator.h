#pragma once
// NoProgressIndicator: there is no progress button to refresh.

#include "game/gameplay/i_progress_indicator.h"

class NoProgressIndicator final : public IProgressIndicator {
 public:
  void Refresh() override {}
};
