/*
 * Turns text into white textures and keeps them, with the fonts behind them, for reuse. LineSkip,
 * Width and Get go through FontFor, which opens or finds the font for a line height and stamps it
 * with the current frame; Get then looks the run up or renders it. EndFrame has to be called once
 * per frame, as it moves the clock by which idle entries are dropped.
 */
#include "platform/sdl/sdl_text_cache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace platform {

namespace {
// Line spacing is measured once at this size and scales linearly with the point size.
constexpr int kProbePoints = 100;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer), files_(std::move(files)) {
  // Without a font file ttfReady_ stays false and FontFor gives null: Get returns no texture,
  // Width returns 0 and LineSkip returns the height asked for.
  if (!HasFont()) {
    LogWarning("SDL: no font found (resources/Fonts/*.ttf, fonts-quicksand or fonts-dejavu-core); text is not drawn");
    return;
  }
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) LogError(fmt::format("SDL: cannot start the font renderer: {}", TTF_GetError()));
}

SdlTextCache::~SdlTextCache() {
  // Fonts must be closed before TTF_Quit, and the members' own destructors would run only after
  // it.
  runs_.clear();
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::FontFor(int lineHeight, bool bold) {
  if (!ttfReady_ || fontFailed_) return nullptr;
  bool ownBoldFile = bold && !files_.bold.empty();
  const std::filesystem::path& file = ownBoldFile ? files_.bold : files_.regular;
  int weight = bold ? 1 : 0;
  auto open = [&](int points) -> SdlFontPtr {
    SdlFontPtr font(TTF_OpenFont(file.string().c_str(), points));
    if (font && bold && !ownBoldFile) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    // FreeType reads the face from the file as needed; its size bounds what a face may hold.
    std::error_code error;
    const auto fileBytes = std::filesystem::file_size(file, error);
    if (font) DrawingMemory().Enter(font.get(), MemoryKind::Font, error ? 0 : fileBytes);
    return font;
  };
  // Zero means not measured yet. A skip of 125 at 100 points stores 1.25, so a 50-pixel line opens
  // the font at 50 / 1.25 = 40 points. A failed probe turns off both weights, which also keeps the
  // error to one log entry.
  if (lineSkipPerPoint_[weight] == 0) {
    SdlFontPtr probe = open(kProbePoints);
    if (!probe) {
      LogError(fmt::format("SDL: cannot open the font '{}': {}; text is not drawn", file.string(), TTF_GetError()));
      fontFailed_ = true;
      return nullptr;
    }
    lineSkipPerPoint_[weight] = static_cast<double>(TTF_FontLineSkip(probe.get())) / kProbePoints;
  }
  lineHeight = std::clamp(lineHeight, 1, kMaxLineHeight);
  int points = std::max(1, static_cast<int>(std::lround(lineHeight / lineSkipPerPoint_[weight])));
  std::string key = std::to_string(weight) + ":" + std::to_string(points);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    SdlFontPtr font = open(points);
    if (!font) return nullptr;
    it = fonts_.emplace(key, Font{std::move(font), frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.font.get();
}

int SdlTextCache::LineSkip(int lineHeight, bool bold) {
  TTF_Font* font = FontFor(lineHeight, bold);
  return font ? TTF_FontLineSkip(font) : lineHeight;
}

int SdlTextCache::Width(const std::string& text, int lineHeight, bool bold) {
  if (text.empty()) return 0;
  TTF_Font* font = FontFor(lineHeight, bold);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

SdlTextCache::Rendered SdlTextCache::Get(const std::string& text, int lineHeight, bool bold) {
  if (text.empty()) return {};
  TTF_Font* font = FontFor(lineHeight, bold);
  if (!font) return {};
  // Clamped as in FontFor, so heights above 512 share one entry. The text comes last, so colons in
  // it cannot confuse the key.
  std::string key = std::to_string(bold) + ":" + std::to_string(std::clamp(lineHeight, 1, kMaxLineHeight)) + ":" + text;
  auto it = runs_.find(key);
  if (it == runs_.end()) {
    SdlSurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) return {};
    SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    CountTexture(texture.get(), MemoryKind::Text);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    it = runs_.emplace(key, Run{std::move(texture), surface->w, surface->h, frame_}).first;
  }
  it->second.lastUsed = frame_;
  return {it->second.texture.get(), it->second.width, it->second.height};
}

void SdlTextCache::EndFrame() {
  // A run last used in frame 10 survives the end of frame 190 and goes at the end of frame 191.
  // Get stamps the font even for a cached run, so fonts in use stay open.
  std::erase_if(runs_, [&](const auto& entry) { return entry.second.lastUsed + kIdleFrames < frame_; });
  std::erase_if(fonts_, [&](const auto& entry) { return entry.second.lastUsed + kIdleFrames < frame_; });
  ++frame_;
}

// Fonts stay, as they hold no renderer textures.
void SdlTextCache::Clear() { runs_.clear(); }

}  // namespace platform
