#pragma once
// A sound player that keeps every event id it was asked to play, in order.

#include <string>
#include <string_view>
#include <vector>

#include "framework/services/i_sound_player.h"

class RecordingSoundPlayer : public ISoundPlayer {
 public:
  void Play(std::string_view eventId) override { played.emplace_back(eventId); }

  std::vector<std::string> played;
};
