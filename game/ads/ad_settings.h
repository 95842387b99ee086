#pragma once
// AdSettings: how the run's advert stand-in behaves (the command line's --ads and
// --ad-video-seconds).

#include "game/ads/ad_mode.h"

struct AdSettings {
  AdMode mode = AdMode::Local;
  double videoSeconds = 5.0;  // a rewarded video's countdown
};
