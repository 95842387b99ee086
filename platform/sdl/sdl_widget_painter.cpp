/*
 * Draws a list of widget items in list order through one SDL renderer, each within its own clip
 * rectangle. Paint sets the clip, then sends an item's image and text down separate paths: images
 * go by sprite and type to pixel, plain, sliced, pie or straight copies, and text goes through a
 * layout that is kept until its inputs change. Layouts, assembled panels and uploaded pictures are
 * held between frames and stamped or checked as they are used. The frame counter ties this
 * together: it moves once, at the end of Paint, and both expiry and panel assembly compare against
 * it.
 */
#include "platform/sdl/sdl_widget_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "platform/scene/rich_text.h"
#include "platform/scene/sprite.h"
#include "platform/sdl/sdl_tint.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {

namespace {


// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3.
int Round(float v) { return static_cast<int>(std::lround(v)); }

// Whole pixels from rounded edges, so neighbouring widgets neither overlap nor leave a gap.
SDL_Rect PixelRect(float x, float y, float w, float h) {
  // The width comes from the two rounded edges, not from rounding w. With x 0.4 and w 10.3 the
  // right edge is 10.7, so the rectangle runs from 0 to 11, and a neighbour starting at 10.7 also
  // starts at 11.
  int x0 = Round(x), y0 = Round(y);
  return {x0, y0, Round(x + w) - x0, Round(y + h) - y0};
}

// A colour the rich-text parser never produces, marking runs outside any tag.
constexpr Color kUntagged{-1.0f, -1.0f, -1.0f, -1.0f};

// Exact comparison is enough here: colours are copied from the parsed runs, never recomputed, so
// equal ones match bit for bit.
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

void SdlWidgetPainter::Paint(const std::vector<UIDrawItem>& items, Vector2 screenSize, const SDL_Rect* box) {
  screenSize_ = screenSize;
  // Starting unclipped makes the first clipped item set its rectangle even if it equals the last
  // one of the previous Paint, whose clip was taken off the renderer at the end.
  clipped_ = false;
  frameBox_ = box ? std::optional<SDL_Rect>(*box) : std::nullopt;
  // SetClip returns early for whole-screen items while nothing is clipped, so the frame's box has
  // to be on the renderer before the loop starts.
  ApplyClip();
  for (const UIDrawItem& item : items) {
    SetClip(item.clip);
    // The flag stays set until the clip changes, so a run of items sharing a clip outside the box
    // is skipped without another intersection test.
    if (clipEmpty_) continue;
    if (item.image) DrawImage(item);
    if (item.text) DrawText(item);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The flag gathered while drawing is handed over only now, so LastPaintWasProvisional describes
  // a finished Paint and the next one starts from false.
  lastProvisional_ = provisional_;
  provisional_ = false;
  // Layouts of texts that stopped drawing go after a few seconds.
  if (frame_ % 60 == 0) {
    // The sweep runs every 60 frames, so an entry can outlive its 180 frames a little: one last
    // used in frame 100 passes the check at 240 and goes at 300.
    std::erase_if(layouts_, [&](const auto& entry) { return entry.second.lastUsed + 180 < frame_; });
    std::erase_if(panels_, [&](const auto& entry) { return entry.second.lastUsed + 180 < frame_; });
  }
  // This must come last. DrawSliced recognises a panel drawn in the previous frame by its stamp
  // being exactly one behind the counter.
  ++frame_;
}

void SdlWidgetPainter::SetClip(const UIRect& clip) {
  // A clip that covers the whole screen is treated as no clip, which leaves just the frame's box,
  // if there is one, in force.
  bool whole = clip.x <= 0 && clip.y <= 0 && clip.Right() >= screenSize_.x && clip.Bottom() >= screenSize_.y;
  if (whole) {
    if (!clipped_) return;
    clipped_ = false;
    ApplyClip();
    return;
  }
  // Neighbouring items often share a clip; the renderer is touched only when the rectangle really
  // differs.
  if (clipped_ && clip == currentClip_) return;
  currentClip_ = clip;
  clipped_ = true;
  ApplyClip();
}

bool SdlWidgetPainter::ApplyClip() {
  clipEmpty_ = false;
  if (!clipped_) {
    // Without an item clip the frame's box alone applies, and without a box the null pointer
    // switches clipping off.
    SDL_RenderSetClipRect(renderer_, frameBox_ ? &*frameBox_ : nullptr);
    return true;
  }
  SDL_Rect r = PixelRect(currentClip_.x, currentClip_.y, currentClip_.width, currentClip_.height);
  if (frameBox_) {
    SDL_Rect both{};
    // SDL also reports no intersection for an empty rectangle, so within a box an item clip of
    // zero size hides its items too.
    if (!SDL_IntersectRect(&r, &*frameBox_, &both)) {
      clipEmpty_ = true;
      return false;
    }
    r = both;
  }
  SDL_RenderSetClipRect(renderer_, &r);
  return true;
}

void SdlWidgetPainter::DrawImage(const UIDrawItem& item) {
  const Image& image = *item.image;
  UIRect rect = item.rect;
  // Pictures made in code are handled first and fill the item's rectangle: the aspect, slicing and
  // fill settings below do not apply to them.
  if (image.sprite && image.sprite->pixels) {
    DrawPixels(*image.sprite, PixelRect(rect.x, rect.y, rect.width, rect.height), item.color);
    return;
  }
  const Sprite* sprite = image.sprite && !image.sprite->file.empty() ? image.sprite.get() : nullptr;
  if (sprite && image.preserveAspect && sprite->pixelWidth > 0 && sprite->pixelHeight > 0 && image.type != ImageType::Sliced) {
    // The smaller ratio wins so both sides fit, and the rest is split evenly. A 200x100 sprite in
    // a 100x100 rectangle gets k 0.5, is drawn 100x50 and moves down by 25.
    float k = std::min(rect.width / static_cast<float>(sprite->pixelWidth), rect.height / static_cast<float>(sprite->pixelHeight));
    float w = static_cast<float>(sprite->pixelWidth) * k, h = static_cast<float>(sprite->pixelHeight) * k;
    rect = {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
  }
  SDL_Rect dst = PixelRect(rect.x, rect.y, rect.width, rect.height);
  if (dst.w <= 0 || dst.h <= 0) return;

  if (image.type == ImageType::Sliced && sprite) {
    DrawSliced(*sprite, image.border, item.scale, dst, item.color);
    return;
  }

  // Without a picture file everything is a plain rectangle except a pie, which needs triangles and
  // so goes on with the white pixel as its texture.
  if (!sprite && (image.type != ImageType::Filled || image.fillMethod != FillMethod::Radial360)) {
    DrawPlain(image, dst, item.color);
    return;
  }
  SdlTextureCache::Drawable d;
  if (sprite) {
    d = textures_.Get(sprite->file, dst.w, dst.h, false);
  } else {
    d = {textures_.WhitePixel(), 1, 1, false};
  }
  // The picture could not be read, so nothing is drawn for this item.
  if (!d.texture) return;

  if (image.type != ImageType::Filled || image.FillAmount() >= 1.0f) {
    TintTexture(d.texture, item.color);
    if (item.angle != 0.0f) {
      // SDL turns clockwise on screen; the scene's angles turn counter-clockwise.
      SDL_RenderCopyEx(renderer_, d.texture, nullptr, &dst, -item.angle, nullptr, SDL_FLIP_NONE);
    } else {
      SDL_RenderCopy(renderer_, d.texture, nullptr, &dst);
    }
    return;
  }
  float f = image.FillAmount();
  // DrawRadial divides by the sweep, so an empty fill has to stop here.
  if (f <= 0.0f) return;
  if (image.fillMethod == FillMethod::Radial360) {
    SDL_FRect r{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w), static_cast<float>(dst.h)};
    DrawRadial(d.texture, r, image.fillOrigin, image.fillClockwise, f, item.color);
    return;
  }
  TintTexture(d.texture, item.color);
  // Source and destination are cut by the same fraction, so the picture is uncovered rather than
  // squeezed. With dst.w 200, a texture 100 wide and f 0.25, 25 texture pixels go to 50 screen
  // pixels; origin 1 takes both from the right, at offsets 75 and 150.
  SDL_Rect s{0, 0, d.width, d.height};
  SDL_Rect t = dst;
  if (image.fillMethod == FillMethod::Horizontal) {
    t.w = Round(static_cast<float>(dst.w) * f);
    s.w = sprite ? Round(static_cast<float>(d.width) * f) : 1;
    if (image.fillOrigin == 1) {
      t.x = dst.x + dst.w - t.w;
      if (sprite) s.x = d.width - s.w;
    }
  } else {
    t.h = Round(static_cast<float>(dst.h) * f);
    s.h = sprite ? Round(static_cast<float>(d.height) * f) : 1;
    // Origin 0 is the bottom: the visible part hangs from the bottom edge.
    if (image.fillOrigin != 1) {
      t.y = dst.y + dst.h - t.h;
      if (sprite) s.y = d.height - s.h;
    }
  }
  if (t.w > 0 && t.h > 0 && s.w > 0 && s.h > 0) SDL_RenderCopy(renderer_, d.texture, &s, &t);
}

void SdlWidgetPainter::DrawSliced(const Sprite& sprite, ImageBorder b, float scale, SDL_Rect dst, Color color) {
  // Borders keep their size unless the rectangle is too small for them, then shrink together.
  float k = scale;
  // With no borders on an axis there is nothing to fit, and the test avoids dividing by zero.
  // Borders of 20 and 20 at scale 2 need 80 pixels; a 60 pixel wide rectangle gives 0.75, so k
  // becomes 1.5 and each border 30.
  float fitX = b.left + b.right > 0 ? std::min(1.0f, static_cast<float>(dst.w) / ((b.left + b.right) * k)) : 1.0f;
  float fitY = b.bottom + b.top > 0 ? std::min(1.0f, static_cast<float>(dst.h) / ((b.bottom + b.top) * k)) : 1.0f;
  k *= std::min(fitX, fitY);
  // The texture is asked for at the borders' scale, not the panel's, so corners copy one to one:
  // with k 1.5 a 100 pixel sprite becomes 150 wide and its 20 pixel border is 30 on both sides.
  int texW = std::max(1, Round(static_cast<float>(sprite.pixelWidth) * k));
  int texH = std::max(1, Round(static_cast<float>(sprite.pixelHeight) * k));

  // A panel drawn at the same size two frames running is put together once into a texture of its
  // own: one unscaled copy a frame instead of nine pieces, five of them stretched.
  std::string key = fmt::format("{}|{}x{}|{}|{},{},{},{}", sprite.file.string(), dst.w, dst.h, texW, b.left, b.bottom,
                                b.right, b.top);
  // The key holds what shapes the pixels; texW is in it because the same rectangle at another
  // scale has other borders. The colour is left out, since it is applied as a tint when the panel
  // is copied.
  auto found = panels_.find(key);
  if (found != panels_.end() && found->second.texture) {
    found->second.lastUsed = frame_;
    TintTexture(found->second.texture.get(), color);
    SDL_RenderCopy(renderer_, found->second.texture.get(), nullptr, &dst);
    return;
  }

  SdlTextureCache::Drawable d = textures_.Get(sprite.file, texW, texH, false);
  if (!d.texture) return;
  // The ratio is taken from the texture actually handed out, which may be of another size than
  // asked while sizes are changing.
  float sx = static_cast<float>(d.width) / static_cast<float>(sprite.pixelWidth);
  float sy = static_cast<float>(d.height) / static_cast<float>(sprite.pixelHeight);
  // Source edges in texture pixels, destination edges relative to the panel's corner.
  std::array<int, 4> srcX{0, Round(b.left * sx), d.width - Round(b.right * sx), d.width};
  // Row 0 is the top of the screen, so the top border comes first. Edges taken as shared cut
  // positions leave no seam between pieces.
  std::array<int, 4> srcY{0, Round(b.top * sy), d.height - Round(b.bottom * sy), d.height};
  std::array<int, 4> dstX{0, Round(b.left * k), dst.w - Round(b.right * k), dst.w};
  std::array<int, 4> dstY{0, Round(b.top * k), dst.h - Round(b.bottom * k), dst.h};
  auto pieces = [&](int ox, int oy) {
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        SDL_Rect s{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
        SDL_Rect t{ox + dstX[col], oy + dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
        // Pieces that shrink to nothing are skipped, such as the middle column when the two
        // borders use up the whole width.
        if (s.w > 0 && s.h > 0 && t.w > 0 && t.h > 0) SDL_RenderCopy(renderer_, d.texture, &s, &t);
      }
    }
  };

  // True only if the same key was stamped in the frame before: pieces drawn in frame 10 lead to
  // assembly in frame 11. A second identical panel within frame 10 does not count, because its
  // stamp equals the current frame.
  bool settled = found != panels_.end() && found->second.lastUsed + 1 == frame_;
  if (settled && dst.w <= SdlTextureCache::kMaxSide && dst.h <= SdlTextureCache::kMaxSide) {
    SdlTexturePtr panel(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dst.w, dst.h));
    // The caller may already be drawing into a texture, so the current target is remembered and
    // restored instead of assuming the window.
    SDL_Texture* drawingTo = SDL_GetRenderTarget(renderer_);
    if (panel && SDL_SetRenderTarget(renderer_, panel.get()) == 0) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      // The pieces' own alpha goes into the panel as it is, not blended over the cleared pixels.
      SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_NONE);
      // The panel is built untinted so one texture can serve widgets of different colours; the
      // tint is set on each copy.
      TintTexture(d.texture, Color::White());
      pieces(0, 0);
      // The piece texture belongs to the shared cache, so blending is restored before others draw
      // with it.
      SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
      SDL_SetRenderTarget(renderer_, drawingTo);
      // Switching targets resets the clip rectangle: set it again for what follows.
      ApplyClip();
      SDL_SetTextureBlendMode(panel.get(), SDL_BLENDMODE_BLEND);
      found->second.texture = std::move(panel);
      found->second.lastUsed = frame_;
      TintTexture(found->second.texture.get(), color);
      SDL_RenderCopy(renderer_, found->second.texture.get(), nullptr, &dst);
      return;
    }
  }
  // The stamp lets the next frame see that this size repeated. The entry's texture stays null
  // until then, which the lookup above treats as not assembled.
  panels_[key].lastUsed = frame_;
  // Panels over the size limit are always drawn in pieces, so they look the same next frame and do
  // not make this one provisional.
  if (dst.w <= SdlTextureCache::kMaxSide && dst.h <= SdlTextureCache::kMaxSide) provisional_ = true;
  TintTexture(d.texture, color);
  pieces(dst.x, dst.y);
}

void SdlWidgetPainter::DrawPixels(const Sprite& sprite, SDL_Rect dst, Color color) {
  const std::shared_ptr<const PixelPicture>& picture = sprite.pixels;
  if (dst.w <= 0 || dst.h <= 0 || picture->width <= 0 || picture->height <= 0) return;
  // Entries are keyed by address, and a new picture may get the address of a freed one. Dropping
  // expired entries first keeps it from inheriting the old texture.
  std::erase_if(pictures_, [](const auto& entry) { return entry.second.source.expired(); });
  Uploaded& up = pictures_[picture.get()];
  if (!up.texture || up.version != picture->version || up.source.lock() != picture) {
    up.source = picture;
    up.version = picture->version;
    if (!up.texture) {
      up.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture->width,
                                         picture->height));
      if (!up.texture) return;
      SDL_SetTextureBlendMode(up.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(up.texture.get(), SDL_ScaleModeLinear);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(up.texture.get(), nullptr, &pixels, &pitch) != 0) return;
    const Color32 c = picture->colour;
    // All pixels share one colour and only the alpha varies. Red 255, green 128, blue 0 packs to
    // FF8000, and a pixel value of 64 makes it 40FF8000.
    const Uint32 rgb = (static_cast<Uint32>(c.r) << 16) | (static_cast<Uint32>(c.g) << 8) | static_cast<Uint32>(c.b);
    for (int y = 0; y < picture->height; ++y) {
      // The picture's rows count from the bottom, the texture's from the top.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
      const int from = picture->height - 1 - y;
      for (int x = 0; x < picture->width; ++x) row[x] = (static_cast<Uint32>(picture->At(x, from)) << 24) | rgb;
    }
    SDL_UnlockTexture(up.texture.get());
  }
  TintTexture(up.texture.get(), color);
  SDL_RenderCopy(renderer_, up.texture.get(), nullptr, &dst);
}

void SdlWidgetPainter::DrawPlain(const Image& image, SDL_Rect dst, Color color) {
  // Filled as a rectangle, not a stretched white pixel: the software renderer drops a stretched
  // one-pixel texture altogether once a clip rectangle cuts it.
  if (image.type == ImageType::Filled && image.FillAmount() < 1.0f) {
    // Only the covered part of the rectangle is kept: a width of 200 at 0.25 becomes 50, moved
    // right by 150 when the origin is 1.
    float f = image.FillAmount();
    if (image.fillMethod == FillMethod::Horizontal) {
      int w = Round(static_cast<float>(dst.w) * f);
      if (image.fillOrigin == 1) dst.x += dst.w - w;
      dst.w = w;
    } else {
      int h = Round(static_cast<float>(dst.h) * f);
      if (image.fillOrigin != 1) dst.y += dst.h - h;
      dst.h = h;
    }
  }
  if (dst.w <= 0 || dst.h <= 0) return;
  // An opaque colour needs no blending. The mode is renderer state, so it is set for each fill and
  // put back afterwards.
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a));
  SDL_RenderFillRect(renderer_, &dst);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

void SdlWidgetPainter::DrawRadial(SDL_Texture* texture, const SDL_FRect& rect, int origin, bool clockwise, float amount,
                                  Color color) {
  // Screen angles grow clockwise (y is down): 0 right, 90 bottom, 180 left, 270 top.
  static constexpr float kStart[4] = {90.0f, 0.0f, 270.0f, 180.0f};
  // Origins 0 to 3 start at the bottom, right, top and left; other values are clamped to the
  // nearest of these.
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = 360.0f * amount * (clockwise ? 1.0f : -1.0f);
  float cx = rect.x + rect.w * 0.5f, cy = rect.y + rect.h * 0.5f;
  float hw = rect.w * 0.5f, hh = rect.h * 0.5f;

  // The pie's outer edge runs along the rectangle; points every few degrees plus the corners.
  constexpr int kMaxPoints = 100;
  std::array<float, kMaxPoints> angles{};
  int n = 0;
  constexpr float kStep = 5.0f;
  // A quarter pie sweeps 90 degrees in 18 steps, giving 19 points; a full turn gives 73, well
  // under the limit that keeps four places for corners. Capping t at 1 puts the last point exactly
  // on the sweep's end.
  int steps = static_cast<int>(std::ceil(std::abs(sweep) / kStep));
  for (int i = 0; i <= steps && n < kMaxPoints - 4; ++i) {
    float t = std::min(1.0f, static_cast<float>(i) * kStep / std::abs(sweep));
    angles[static_cast<std::size_t>(n++)] = start + sweep * t;
  }
  const float cornerDeg = std::atan2(hh, hw) * 180.0f / std::numbers::pi_v<float>;
  for (float corner : {cornerDeg, 180.0f - cornerDeg, 180.0f + cornerDeg, 360.0f - cornerDeg}) {
    // The sweep can run from -360 to 630 degrees while corners lie between 0 and 360, so each is
    // tried a turn earlier and later. From 270 to 450, the corner at 45 is found as 405. Without
    // corner points the pie would cut straight across them.
    for (float turn : {-360.0f, 0.0f, 360.0f}) {
      float a = corner + turn;
      float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
      if (a > lo && a < hi && n < kMaxPoints) angles[static_cast<std::size_t>(n++)] = a;
    }
  }
  // Triangles join neighbouring angles, so the corners appended at the end must be sorted into
  // place; this also orders sweeps that run backwards.
  std::sort(angles.begin(), angles.begin() + n);

  SDL_Color c{ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
  // The colour travels in the vertices, so any tint an earlier draw left on the shared texture is
  // cleared.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  auto vertex = [&](float x, float y) {
    // SDL refuses the whole call when a texture coordinate strays past [0, 1] by a rounding error.
    return SDL_Vertex{{x, y}, c, {std::clamp((x - rect.x) / rect.w, 0.0f, 1.0f), std::clamp((y - rect.y) / rect.h, 0.0f, 1.0f)}};
  };
  auto edge = [&](float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float dx = std::cos(r), dy = std::sin(r);
    // The ray stops at whichever side it meets first. With half sizes 100 and 50, 45 degrees gives
    // 141.4 against 70.7, so the point lies 50 right and 50 down. The large fallback takes an axis
    // the ray runs along out of the choice.
    float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
    return vertex(cx + dx * t, cy + dy * t);
  };
  std::array<SDL_Vertex, kMaxPoints * 3> tris{};
  int count = 0;
  for (int i = 0; i + 1 < n; ++i) {
    tris[static_cast<std::size_t>(count++)] = vertex(cx, cy);
    tris[static_cast<std::size_t>(count++)] = edge(angles[static_cast<std::size_t>(i)]);
    tris[static_cast<std::size_t>(count++)] = edge(angles[static_cast<std::size_t>(i + 1)]);
  }
  if (count > 0) SDL_RenderGeometry(renderer_, texture, tris.data(), count, nullptr, 0);
}

void SdlWidgetPainter::LayOut(const Text& text, float pixelsPerUnit, float width, float height, TextLayout& out) {
  bool bold = text.fontStyle == FontStyle::Bold;
  int requested = std::clamp(Round(text.fontSize * pixelsPerUnit), 1, SdlTextCache::kMaxLineHeight);
  // The minimum is capped at the requested size, so the search range below can never be inverted.
  int minimum = std::clamp(Round(text.minSize * pixelsPerUnit), 1, requested);
  // These copies are what LayoutFor compares. Any new setting that affects the result has to be
  // stored here and compared there, or a stale layout would be kept.
  out.source = text.text;
  out.requestedSize = requested;
  out.minSize = minimum;
  out.width = width;
  out.height = height;
  out.wrap = text.wrap;
  out.bestFit = text.bestFit;
  out.rich = text.richText;
  out.bold = bold;
  out.lineSpacing = text.lineSpacing;

  std::vector<TextRun> runs;
  if (text.richText) {
    runs = ParseRichText(text.text, kUntagged);
  } else {
    runs.push_back({text.text, kUntagged});
  }

  // Words with their following spaces, in colour runs; "\n" as a word of its own.
  struct Word {
    std::string text;
    Color color;
    bool newline;
  };
  std::vector<Word> words;
  for (const TextRun& run : runs) {
    std::size_t i = 0;
    while (i < run.text.size()) {
      if (run.text[i] == '\n') {
        words.push_back({"", run.color, true});
        ++i;
        continue;
      }
      // Spaces stay with the word before them, so "go  now" gives "go  " and "now". A run that
      // begins with spaces yields a word of spaces only, and the position still moves on.
      std::size_t end = i;
      while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n') ++end;
      while (end < run.text.size() && run.text[end] == ' ') ++end;
      words.push_back({run.text.substr(i, end - i), run.color, false});
      i = end;
    }
  }

  auto build = [&](int size) {
    out.size = size;
    out.skip = std::max(1, Round(static_cast<float>(text_.LineSkip(size, bold)) * text.lineSpacing));
    out.pieces.clear();
    out.lines.clear();
    out.lines.push_back({});
    int spaceWidth = text_.Width(" ", size, bold);
    auto trailingSpaces = [](const std::string& s) {
      std::size_t n = 0;
      while (n < s.size() && s[s.size() - 1 - n] == ' ') ++n;
      return static_cast<int>(n);
    };
    int lineWidth = 0;
    for (const Word& w : words) {
      if (w.newline) {
        out.lines.push_back({out.pieces.size(), 0, 0});
        lineWidth = 0;
        continue;
      }
      int full = text_.Width(w.text, size, bold);
      // Trailing spaces do not count towards the line's end: in a width of 100 with 50 used, a
      // word of 50 and a space of 5 still fits.
      int visible = full - trailingSpaces(w.text) * spaceWidth;
      TextLayout::Line& line = out.lines.back();
      // A word wider than the rectangle is still placed when its line is empty; without the count
      // test it would leave an empty line before it.
      if (text.wrap && line.count > 0 && static_cast<float>(lineWidth + visible) > width) {
        out.lines.push_back({out.pieces.size(), 0, 0});
        lineWidth = 0;
      }
      TextLayout::Line& current = out.lines.back();
      bool base = SameColor(w.color, kUntagged);
      // Words of one colour on a line become a single piece and so a single texture. The count
      // test keeps the first word of a line from joining the last piece of the line above.
      if (current.count > 0 && SameColor(out.pieces.back().color, w.color)) {
        out.pieces.back().text += w.text;
        out.pieces.back().width += full;
      } else {
        out.pieces.push_back({w.text, w.color, base, full});
        ++current.count;
      }
      // The line's width ends at its last visible letter, for alignment, while lineWidth keeps the
      // spaces for placing the next word.
      current.width = lineWidth + visible;
      lineWidth += full;
    }
  };
  auto fits = [&] {
    // Half a pixel of tolerance keeps rounding from rejecting a size that just fills the
    // rectangle.
    if (static_cast<float>(out.skip) * static_cast<float>(out.lines.size()) > height + 0.5f) return false;
    for (const auto& l : out.lines) {
      if (static_cast<float>(l.width) > width + 0.5f) return false;
    }
    return true;
  };

  build(requested);
  if (!text.bestFit || fits() || minimum >= requested) return;
  // The largest size that fits, by halving the range.
  int lo = minimum, hi = requested - 1;
  int best = minimum;
  // Halving relies on smaller sizes fitting whenever a larger one does. From 10 to 39 with 20 the
  // largest that fits, it tries 24, 16, 20, 22 and 21.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    build(mid);
    if (fits()) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // The last size tried is often not the best one, as in 21 after 20, so the layout is built
  // again. If nothing fits, the minimum is used and the text overflows.
  build(best);
}

SdlWidgetPainter::TextLayout& SdlWidgetPainter::LayoutFor(const UIDrawItem& item) {
  const Text& text = *item.text;
  // A new entry has requestedSize 0, which the clamped size of at least 1 never equals, so it is
  // laid out at once. Position is not compared, so text that only moves keeps its layout.
  TextLayout& layout = layouts_[&text];
  bool bold = text.fontStyle == FontStyle::Bold;
  // Rounding and clamping must stay the same as in LayOut; a difference would lay the text out
  // again every frame.
  int requested = std::clamp(Round(text.fontSize * item.scale), 1, SdlTextCache::kMaxLineHeight);
  if (layout.source != text.text || layout.requestedSize != requested || layout.width != item.rect.width ||
      layout.height != item.rect.height || layout.wrap != text.wrap || layout.bestFit != text.bestFit ||
      layout.rich != text.richText || layout.bold != bold || layout.lineSpacing != text.lineSpacing ||
      layout.minSize != std::clamp(Round(text.minSize * item.scale), 1, requested)) {
    LayOut(text, item.scale, item.rect.width, item.rect.height, layout);
  }
  layout.lastUsed = frame_;
  return layout;
}

SDL_Rect SdlWidgetPainter::TextBox(const UIDrawItem& item) {
  const Text& text = *item.text;
  if (text.text.empty() || !text_.HasFont()) return {0, 0, 0, 0};
  const TextLayout& layout = LayoutFor(item);
  float total = static_cast<float>(layout.skip) * static_cast<float>(layout.lines.size());
  int v = text.VerticalAlign(), h = text.HorizontalAlign();
  float top = v == 0 ? item.rect.y : v == 1 ? item.rect.y + (item.rect.height - total) * 0.5f : item.rect.Bottom() - total;
  int widest = 0;
  float left = item.rect.x, right = item.rect.Right();
  for (const TextLayout::Line& line : layout.lines) {
    widest = std::max(widest, line.width);
    // Pieces are checked too because their widths include trailing spaces, which a line's width
    // leaves out.
    for (std::size_t i = line.first; i < line.first + line.count; ++i) widest = std::max(widest, layout.pieces[i].width);
  }
  // Every line within the widest one (pieces' full widths, trailing spaces included), aligned as drawn.
  float x = h == 0 ? left : h == 1 ? left + (item.rect.width - static_cast<float>(widest)) * 0.5f : right - widest;
  int outline = text.outline ? std::max(1, Round(text.outlineWidth * item.scale)) : 0;
  // Letters may reach past a line's advance (the font's own height over its skip): a line's height around it.
  int pad = outline + layout.size + 2;
  int line = layout.size + 2;
  // With size 20, no outline, top 100 and a total of 24, the box starts at 78 and is 68 high,
  // which leaves 22 pixels above and below.
  return {Round(x) - outline - line, Round(top) - pad, widest + 2 * (outline + line),
          Round(total) + 2 * pad};
}

void SdlWidgetPainter::DrawText(const UIDrawItem& item) {
  const Text& text = *item.text;
  if (text.text.empty() || !text_.HasFont()) return;
  bool bold = text.fontStyle == FontStyle::Bold;
  TextLayout& layout = LayoutFor(item);

  float total = static_cast<float>(layout.skip) * static_cast<float>(layout.lines.size());
  int v = text.VerticalAlign(), h = text.HorizontalAlign();
  float top = v == 0 ? item.rect.y : v == 1 ? item.rect.y + (item.rect.height - total) * 0.5f : item.rect.Bottom() - total;
  int outline = text.outline ? std::max(1, Round(text.outlineWidth * item.scale)) : 0;
  Color outlineColor = text.outlineColor;
  // The outline fades along with the widget, whose alpha also carries into tagged colours below.
  outlineColor.a *= item.color.a;
  static constexpr int kRim[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

  for (std::size_t row = 0; row < layout.lines.size(); ++row) {
    const TextLayout::Line& line = layout.lines[row];
    float x = h == 0 ? item.rect.x : h == 1 ? item.rect.x + (item.rect.width - static_cast<float>(line.width)) * 0.5f
                                            : item.rect.Right() - static_cast<float>(line.width);
    int y = Round(top + static_cast<float>(layout.skip) * static_cast<float>(row));
    int px = Round(x);
    for (std::size_t i = line.first; i < line.first + line.count; ++i) {
      const TextLayout::Piece& piece = layout.pieces[i];
      SdlTextCache::Rendered r = text_.Get(piece.text, layout.size, bold);
      if (r.texture) {
        if (outline > 0) {
          // One cached texture serves both passes: eight shifted copies in the outline's colour,
          // then the letters on top after tinting it again.
          TintTexture(r.texture, outlineColor);
          for (const auto& d : kRim) {
            SDL_Rect t{px + d[0] * outline, y + d[1] * outline, r.width, r.height};
            SDL_RenderCopy(renderer_, r.texture, nullptr, &t);
          }
        }
        Color c = piece.baseColor ? item.color : Color{piece.color.r, piece.color.g, piece.color.b, piece.color.a * item.color.a};
        TintTexture(r.texture, c);
        SDL_Rect t{px, y, r.width, r.height};
        SDL_RenderCopy(renderer_, r.texture, nullptr, &t);
      }
      // Pieces follow one another by the width actually drawn; when no texture came back, the
      // measured width keeps the following pieces in place.
      px += r.texture ? r.width : piece.width;
    }
  }
}

}  // namespace platform
