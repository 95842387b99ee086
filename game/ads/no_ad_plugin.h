#pragma once
// NoAdPlugin: the plug-in of a game with no advert wiring (tests that do not watch adverts): every
// operation does nothing and no answer ever comes, so a rewarded video stays pending.

#include "game/ads/i_ad_plugin.h"

class NoAdPlugin final : public IAdPlugin {
 public:
  void ShowAdVideo() override {}
  void ShowAdInt() override {}
  void showExitPopUp() override {}
  bool CanShowVideos() const override { return false; }
};
