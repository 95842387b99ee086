#pragma once
// ISoundPlayer: plays a sound event by its id ("crateOpened", "crateAppeared", ...). The game's
// audio controller maps ids to clips; controllers hold one that always exists (SilentSoundPlayer
// until a real one is given), so they play without checking.

#include <string_view>

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;

  // Plays the event once; an id the player does not know plays nothing.
  virtual void Play(std::string_view eventId) = 0;
};
