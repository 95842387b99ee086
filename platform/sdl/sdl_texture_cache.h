#pragma once
// SdlTextureCache: sprite pictures as textures at the size they are drawn.
//
// Scaling while drawing costs the software renderer about three times an unscaled copy, and SVG
// pictures only look sharp when rasterised at their final size, so each picture keeps one texture
// per drawn size (and mirroring). A size gets its own texture once it is asked for in two frames
// running; while sizes change every frame (a zoom in progress) the nearest texture made so far is
// handed out and drawn scaled, so a zoom does not rasterise every picture every frame. Textures
// not drawn for a few seconds are released.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/sdl/sdl_handles.h"

namespace platform {

class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  struct Drawable {
    SDL_Texture* texture = nullptr;  // null when the picture cannot be read
    int width = 0;                   // the texture's own size; differs from the asked size when it
    int height = 0;                  //   is drawn scaled
    bool mirrored = false;           // the pixels are already mirrored left to right
  };

  // Largest texture side made; bigger draws are scaled up from this.
  static constexpr int kMaxSide = 4096;
  // Frames a texture survives without being drawn.
  static constexpr std::uint64_t kIdleFrames = 180;

  Drawable Get(const std::filesystem::path& file, int width, int height, bool mirrored);
  // A white pixel, stretched and tinted for sprites that have no picture file.
  SDL_Texture* WhitePixel();

  // Ends the frame: forgets size requests that did not repeat and releases idle textures.
  void EndFrame();
  // Drops every texture (the renderer lost them).
  void Clear();

  std::size_t TextureCount() const;

  // Whether the frame ended last handed out a texture of another size (or mirroring) than asked,
  // to be drawn scaled: the same picture drawn next frame gets its own texture and may differ.
  bool LastFrameHadStandIns() const { return lastFrameHadStandIns_; }

 private:
  struct Variant {
    int width, height;
    bool mirrored;
    SdlTexturePtr texture;
    std::uint64_t lastUsed;
  };
  struct Request {
    int width, height;
    bool mirrored;
    std::uint64_t frame;
  };
  struct Picture {
    bool loaded = false;
    bool broken = false;
    bool svg = false;
    std::string svgText;
    SdlSurfacePtr source;  // decoded PNG, ARGB8888
    std::vector<Variant> variants;
    std::vector<Request> requests;
    std::uint64_t lastUsed = 0;
  };

  bool LoadSource(const std::filesystem::path& file, Picture& picture);
  SdlSurfacePtr Rasterise(Picture& picture, int width, int height) const;
  Variant* Make(Picture& picture, int width, int height, bool mirrored);
  static Variant* Nearest(Picture& picture, int width, int height, bool mirrored);
  bool Settled(Picture& picture, int width, int height, bool mirrored);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Picture> pictures_;
  SdlTexturePtr whitePixel_;
  std::uint64_t frame_ = 1;
  bool standIns_ = false;
  bool lastFrameHadStandIns_ = false;
};

}  // namespace platform
