#pragma once
// SdlOptions: how the SDL backend opens its window.

#include <string>

namespace platform {

struct SdlOptions {
  std::string title = "Quenby City";
  // Window size in points; a 9:16 portrait by default, shrunk to fit the screen it opens on.
  int width = 540;
  int height = 960;
  // No visible window: SDL's offscreen video driver (unless $SDL_VIDEODRIVER names another) and the
  // software renderer, so a frame's pixels are the same on every machine. Frames are a fixed
  // 1/60 s and nobody waits for them. For screenshots and tests.
  bool offscreen = false;
  bool vsync = true;
};

}  // namespace platform
