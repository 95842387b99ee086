/*
 * Loads picture files and keeps textures of them at the pixel sizes they are drawn at. Get returns
 * an exact variant when there is one; a further size is made only once it has been asked for in
 * two frames running, and until then the nearest variant stands in. Make builds a variant by way
 * of Rasterise, mirroring its pixels if asked. EndFrame advances the counter by which both
 * requests and idle times are measured.
 */
#include "platform/sdl/sdl_texture_cache.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_image.h>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace platform {

namespace {
// MirrorRows and SDL_SoftStretchLinear rely on 32-bit pixels, so surfaces are brought to this one
// format.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

SdlSurfacePtr MakeSurface(int width, int height) {
  return SdlSurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
}

// Takes ownership of the surface. Null passes through, so the result of a failed load can be
// handed straight in.
SdlSurfacePtr Converted(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SdlSurfacePtr owned(surface);
  if (surface->format->format == kFormat) return owned;
  return SdlSurfacePtr(SDL_ConvertSurfaceFormat(surface, kFormat, 0));
}

// Halving steps first: a single bilinear pass that shrinks more than twofold skips source pixels
// and shimmers.
SdlSurfacePtr Resized(SDL_Surface* source, int width, int height) {
  SDL_Surface* current = source;
  SdlSurfacePtr step;
  // From 1000x800 to 120x100 this goes through 500x400 and 250x200 to 125x100, leaving a small
  // last stretch. Each old step is freed by the move below, after its pixels have been read.
  while (current->w >= 2 * width && current->h >= 2 * height) {
    SdlSurfacePtr half = MakeSurface(current->w / 2, current->h / 2);
    if (!half || SDL_SoftStretchLinear(current, nullptr, half.get(), nullptr) != 0) return nullptr;
    step = std::move(half);
    current = step.get();
  }
  if (current->w == width && current->h == height && step) return step;
  SdlSurfacePtr out = MakeSurface(width, height);
  if (!out) return nullptr;
  if (current->w == width && current->h == height) {
    // With blending off, pixels are copied together with their alpha instead of being mixed into
    // the new surface.
    SDL_SetSurfaceBlendMode(current, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(current, nullptr, out.get(), nullptr);
    SDL_SetSurfaceBlendMode(current, SDL_BLENDMODE_BLEND);
    return out;
  }
  if (SDL_SoftStretchLinear(current, nullptr, out.get(), nullptr) != 0) return nullptr;
  return out;
}

void MirrorRows(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    // Rows are found by pitch, which may be wider than the pixels in a row.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    std::reverse(row, row + surface->w);
  }
}

SdlSurfacePtr RasteriseSvg(const std::string& text, int width, int height) {
  // The text is read in place, so it has to outlive only this call.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return Converted(surface);
}
}  // namespace

bool SdlTextureCache::LoadSource(const std::filesystem::path& file, Picture& picture) {
  // Set before the attempt, so a file that fails is not tried again at each Get.
  picture.loaded = true;
  picture.svg = file.extension() == ".svg";
  if (picture.svg) {
    auto text = ReadFile(file);
    if (!text) {
      LogError(fmt::format("SDL: cannot read the picture '{}'", file.string()));
      return false;
    }
    picture.svgText = std::move(*text);
    return true;
  }
  picture.source = Converted(IMG_Load(file.string().c_str()));
  if (!picture.source) {
    LogError(fmt::format("SDL: cannot decode the picture '{}': {}", file.string(), IMG_GetError()));
    return false;
  }
  return true;
}

SdlSurfacePtr SdlTextureCache::Rasterise(Picture& picture, int width, int height) const {
  if (!picture.svg) return Resized(picture.source.get(), width, height);
  // The SVG rasteriser keeps the picture's proportions and fits the box it is given; for another
  // shape, rasterise to cover the box along one side and stretch the other.
  SdlSurfacePtr wide = RasteriseSvg(picture.svgText, width, 0);
  if (!wide) return nullptr;
  if (wide->w == width && wide->h == height) return wide;
  // A 2:1 picture asked for at 100x100 first comes out 100x50, too low, so it is redone at
  // 200x100. The last step then shrinks rather than enlarges.
  if (wide->h < height) {
    SdlSurfacePtr tall = RasteriseSvg(picture.svgText, 0, height);
    if (!tall) return nullptr;
    wide = std::move(tall);
  }
  return Resized(wide.get(), width, height);
}

SdlTextureCache::Variant* SdlTextureCache::Make(Picture& picture, int width, int height, bool mirrored) {
  SdlSurfacePtr surface = Rasterise(picture, width, height);
  if (!surface) return nullptr;
  if (mirrored) MirrorRows(surface.get());
  SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  picture.variants.push_back({width, height, mirrored, std::move(texture), frame_});
  // Points into the vector, so it holds only until variants are next added or removed.
  return &picture.variants.back();
}

SdlTextureCache::Variant* SdlTextureCache::Nearest(Picture& picture, int width, int height, bool mirrored) {
  Variant* best = nullptr;
  double bestCost = 0;
  for (Variant& v : picture.variants) {
    // Logarithms weigh double and half the size alike: for 100x100, both 200x200 and 50x50 cost
    // 1.39, and 110x110 only 0.19. The 0.01 lets mirroring decide between nearly equal sizes.
    double cost = std::abs(std::log(static_cast<double>(v.width) / width)) +
                  std::abs(std::log(static_cast<double>(v.height) / height)) + (v.mirrored == mirrored ? 0.0 : 0.01);
    if (!best || cost < bestCost) {
      best = &v;
      bestCost = cost;
    }
  }
  return best;
}

bool SdlTextureCache::Settled(Picture& picture, int width, int height, bool mirrored) {
  for (Request& r : picture.requests) {
    if (r.width == width && r.height == height && r.mirrored == mirrored) {
      bool askedLastFrame = r.frame + 1 == frame_;
      r.frame = frame_;
      return askedLastFrame;
    }
  }
  picture.requests.push_back({width, height, mirrored, frame_});
  return false;
}

SdlTextureCache::Drawable SdlTextureCache::Get(const std::filesystem::path& file, int width, int height,
                                               bool mirrored) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (int side = std::max(width, height); side > kMaxSide) {
    // With a limit of 1000, 2000x500 would become 1000x250. Both lines use the longer side as
    // measured before either changes.
    width = std::max(1, width * kMaxSide / side);
    height = std::max(1, height * kMaxSide / side);
  }
  Picture& picture = pictures_[file.string()];
  if (!picture.loaded && !LoadSource(file, picture)) picture.broken = true;
  picture.lastUsed = frame_;
  if (picture.broken) return {};

  Variant* chosen = nullptr;
  for (Variant& v : picture.variants) {
    if (v.width == width && v.height == height && v.mirrored == mirrored) chosen = &v;
  }
  // The first size is made at once, as nothing could stand in for it.
  if (!chosen && (picture.variants.empty() || Settled(picture, width, height, mirrored))) {
    chosen = Make(picture, width, height, mirrored);
  }
  if (!chosen) {
    chosen = Nearest(picture, width, height, mirrored);
    standIns_ = true;
  }
  if (!chosen) return {};
  chosen->lastUsed = frame_;
  return {chosen->texture.get(), chosen->width, chosen->height, chosen->mirrored};
}

SDL_Texture* SdlTextureCache::WhitePixel() {
  if (!whitePixel_) {
    SdlSurfacePtr pixel = MakeSurface(1, 1);
    if (!pixel) return nullptr;
    SDL_FillRect(pixel.get(), nullptr, 0xffffffffu);
    whitePixel_.reset(SDL_CreateTextureFromSurface(renderer_, pixel.get()));
    if (whitePixel_) SDL_SetTextureBlendMode(whitePixel_.get(), SDL_BLENDMODE_BLEND);
  }
  return whitePixel_.get();
}

void SdlTextureCache::EndFrame() {
  lastFrameHadStandIns_ = standIns_;
  standIns_ = false;
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    Picture& p = it->second;
    // Keeps only this frame's sizes, which is all Settled needs in the next one.
    std::erase_if(p.requests, [&](const Request& r) { return r.frame != frame_; });
    std::erase_if(p.variants, [&](const Variant& v) { return v.lastUsed + kIdleFrames < frame_; });
    // A broken picture stays, so its error is logged once and not every few seconds.
    if (p.variants.empty() && !p.broken && p.lastUsed + kIdleFrames < frame_) {
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

void SdlTextureCache::Clear() {
  // Decoded sources and failure marks go too, so the next Get reads each file again.
  pictures_.clear();
  whitePixel_.reset();
}

std::size_t SdlTextureCache::TextureCount() const {
  // The white pixel is not counted.
  std::size_t n = 0;
  for (const auto& [file, picture] : pictures_) n += picture.variants.size();
  return n;
}

}  // namespace platform
