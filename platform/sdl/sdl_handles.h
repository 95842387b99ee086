#pragma once
// Owning pointers for SDL objects, so every early return frees what was made before it.

#include <cstdint>
#include <memory>
#include <utility>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/sdl/memory_ledger.h"

namespace platform {

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const {
    DrawingMemory().Strike(t);
    SDL_DestroyTexture(t);
  }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(TTF_Font* f) const {
    DrawingMemory().Strike(f);
    TTF_CloseFont(f);
  }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlFontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// Enters a texture just made into the drawing-memory ledger at its pixel bytes; null is ignored.
inline void CountTexture(SDL_Texture* texture, MemoryKind kind) {
  Uint32 format = 0;
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, &format, nullptr, &w, &h) != 0) return;
  DrawingMemory().Enter(texture, kind,
                        static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * SDL_BYTESPERPIXEL(format));
}

// One started SDL subsystem (SDL counts starts and stops per subsystem), stopped when this goes.
class SdlSubsystem {
 public:
  SdlSubsystem() = default;
  explicit SdlSubsystem(Uint32 flags) : flags_(flags) {}
  SdlSubsystem(SdlSubsystem&& other) noexcept : flags_(std::exchange(other.flags_, 0)) {}
  SdlSubsystem& operator=(SdlSubsystem&& other) noexcept {
    std::swap(flags_, other.flags_);
    return *this;
  }
  ~SdlSubsystem() {
    if (flags_) SDL_QuitSubSystem(flags_);
  }

 private:
  Uint32 flags_ = 0;
};

}  // namespace platform
