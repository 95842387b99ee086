#pragma once
// Owning pointers for SDL objects, so every early return frees what was made before it.

#include <memory>
#include <utility>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace platform {

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlFontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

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
