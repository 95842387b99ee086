#pragma once
// SdlTextCache: fonts by size and weight, and rendered runs of text as white textures — a run's
// colour is applied by colour modulation when it is drawn, so colour and fade tweens cost no
// re-rendering. Runs and fonts not used for a few seconds are released.

#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "platform/sdl/font_files.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

class SdlTextCache {
 public:
  SdlTextCache(SDL_Renderer* renderer, FontFiles files);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  struct Rendered {
    SDL_Texture* texture = nullptr;  // null for empty text or when no font can be opened
    int width = 0;
    int height = 0;
  };

  static constexpr int kMaxLineHeight = 512;
  static constexpr std::uint64_t kIdleFrames = 180;

  bool HasFont() const { return !files_.regular.empty(); }
  // One line of text (no line breaks) drawn `lineHeight` pixels from one line to the next.
  Rendered Get(const std::string& text, int lineHeight, bool bold);
  // The distance between lines actually used for `lineHeight` (the nearest the font offers).
  int LineSkip(int lineHeight, bool bold);
  // The width one line of text takes, without drawing it (0 without a font).
  int Width(const std::string& text, int lineHeight, bool bold);

  void EndFrame();
  void Clear();

 private:
  struct Font {
    SdlFontPtr font;
    std::uint64_t lastUsed;
  };
  struct Run {
    SdlTexturePtr texture;
    int width, height;
    std::uint64_t lastUsed;
  };
  TTF_Font* FontFor(int lineHeight, bool bold);

  SDL_Renderer* renderer_;
  FontFiles files_;
  bool ttfReady_ = false;
  bool fontFailed_ = false;
  double lineSkipPerPoint_[2] = {0, 0};  // regular, bold
  std::unordered_map<std::string, Font> fonts_;
  std::unordered_map<std::string, Run> runs_;
  std::uint64_t frame_ = 1;
};

}  // namespace platform
