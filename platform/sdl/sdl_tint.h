#pragma once
// Colours as SDL wants them: channels as bytes, and a texture's tint (colour and alpha modulation)
// set for the next copy of it.

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/core/color.h"

namespace platform {

inline Uint8 ColorByte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

inline void TintTexture(SDL_Texture* texture, Color color) {
  SDL_SetTextureColorMod(texture, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
  SDL_SetTextureAlphaMod(texture, ColorByte(color.a));
}

}  // namespace platform
