#pragma once
// SilentSoundPlayer: the sound player of a game with no audio wired (headless runs, tests that do
// not listen): every event plays nothing.

#include <string_view>

#include "framework/services/i_sound_player.h"

class SilentSoundPlayer final : public ISoundPlayer {
 public:
  void Play(std::string_view /*eventId*/) override {}
};
