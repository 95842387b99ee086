#pragma once
// AudioSoundPlayer: the game's sound player, playing each event through the run's audio
// controller (looping off, pitch 1, volume 1).

#include <string_view>

#include "framework/services/i_sound_player.h"
#include "game/audio/audio_controller.h"

class AudioSoundPlayer final : public ISoundPlayer {
 public:
  void Play(std::string_view eventId) override { AudioController::Inst().PlayEffect(eventId); }
};
