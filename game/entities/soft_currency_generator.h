#pragma once
// SoftCurrencyGenerator: a building's gold production timer.

#include "platform/ecs/entity_component.h"

class SoftCurrencyGenerator : public platform::EntityComponent {
 public:
  double softCurrencyGen = 0.0;        // gold per payout
  float softCurrencyGenPeriod = 0.0f;  // seconds between two payouts
  double nextSoftCurrGenTime = 0.0;    // game clock seconds of the next payout
};
