/*
 * Draws one frame of a scene through SDL: the cameras' render lists in order, then the screen
 * widgets, over the whole target or once per given box. Paint stores the screen size and time that
 * the drawing helpers read, so WorldTextBox measures against the size of the latest Paint. Sprites
 * and particle copies both end in DrawPicture, which takes its textures from the texture cache,
 * while drawn and measured text share LayOutText.
 */
#include "platform/sdl/sdl_scene_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/render_list.h"
#include "platform/scene/rich_text.h"
#include "platform/sdl/sdl_tint.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"
#include "platform/sdl/sdl_tint.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

// orthographicSize acts as half the visible height in world units: a 960-pixel screen with a size
// of 5 gives 480 / 5 = 96 pixels per unit. Zero or less gives 0, which makes LayOutText drop the
// text as too small.
float PixelsPerUnit(const Camera& camera, Vector2 screenSize) {
  return camera.orthographicSize > 0 ? screenSize.y * 0.5f / camera.orthographicSize : 0.0f;
}
}  // namespace

SdlScenePainter::SdlScenePainter(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), textures_(renderer), text_(renderer, std::move(fonts)) {}

void SdlScenePainter::ReleaseTextures() {
  textures_.Clear();
  text_.Clear();
  widgets_.ReleaseTextures();
}

void SdlScenePainter::Paint(const Scene& scene, const UISystem& ui, Vector2 screenSize, double seconds,
                            const std::vector<SDL_Rect>& boxes) {
  screenSize_ = screenSize;
  seconds_ = seconds;
  const FrameDrawLists drawn = BuildFrameDrawLists(scene);
  const std::vector<Camera*>& cameras = drawn.cameras;
  const std::vector<std::vector<DrawItem>>& lists = drawn.items;
  // No boxes means one pass with a null clip, which SDL takes as no clipping. Otherwise each pass
  // replays all the lists inside its box.
  const std::size_t passes = boxes.empty() ? 1 : boxes.size();
  bool provisional = false;
  for (std::size_t pass = 0; pass < passes; ++pass) {
    const SDL_Rect* box = boxes.empty() ? nullptr : &boxes[pass];
    SDL_RenderSetClipRect(renderer_, box);
    // A clear ignores the clip rectangle: inside a box the colour is filled instead.
    auto clear = [&](const Color& c) {
      SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
      if (box) {
        SDL_RenderFillRect(renderer_, box);
      } else {
        SDL_RenderClear(renderer_);
      }
    };
    // Black where no camera clears; a first camera that clears anyway saves a full-screen fill.
    if (cameras.empty() || !cameras.front()->clearColor) clear(Color{0, 0, 0, 1});
    for (std::size_t i = 0; i < cameras.size(); ++i) {
      const Camera* camera = cameras[i];
      if (camera->clearColor) clear(*camera->clearColor);
      for (const DrawItem& item : lists[i]) {
        if (item.sprite) DrawSprite(*item.sprite, *camera);
        if (item.text) DrawText(*item.text, *camera);
        if (item.particles) DrawParticles(*item.particles, *camera);
      }
    }
    widgets_.Paint(ui.DrawList(), screenSize, box);
    provisional = provisional || widgets_.LastPaintWasProvisional();
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The caches end their frame once per Paint, not per box, or two boxes would look like two
  // frames to Settled. LastFrameHadStandIns is read afterwards because EndFrame stores it.
  textures_.EndFrame();
  text_.EndFrame();
  provisional_ = provisional || textures_.LastFrameHadStandIns();
}

// Joins the rectangles DrawText would fill, each grown by 2 pixels a side: a 100x30 piece at 10,20
// counts as 104x34 at 8,18. A width of 0 means nothing was placed, as for empty or transparent
// text. Measuring also renders the pieces into the text cache.
SDL_Rect SdlScenePainter::WorldTextBox(const TextRenderer& text, const Camera& camera) {
  SDL_Rect box{0, 0, 0, 0};
  LayOutText(text, camera, [&](SDL_Texture*, const SDL_Rect& target, const Color&) {
    SDL_Rect grown{target.x - 2, target.y - 2, target.w + 4, target.h + 4};
    if (box.w <= 0) {
      box = grown;
    } else {
      SDL_UnionRect(&box, &grown, &box);
    }
  });
  return box;
}

SDL_Rect SdlScenePainter::WidgetTextBox(const UIDrawItem& item) { return widgets_.TextBox(item); }

void SdlScenePainter::DrawSprite(const SpriteRenderer& renderer, const Camera& camera) {
  ScreenQuad quad = ToScreen(DrawnTransformOf(renderer.Object()), renderer.Size(), renderer.flipX, camera, screenSize_);
  DrawPicture(*renderer.sprite, quad, renderer.color);
}

// Four copies sit a quarter turn apart. The ring turns 0.8 radians a second, about 7.9 seconds a
// round, while alpha swings between 0 and 1 about once a second.
void SdlScenePainter::DrawParticles(const ParticleEffect& effect, const Camera& camera) {
  if (!effect.sprite || effect.count <= 0) return;
  DrawnTransform centre = DrawnTransformOf(effect.Object());
  const float turn = 2.0f * std::numbers::pi_v<float>;
  for (int i = 0; i < effect.count; ++i) {
    // Each copy circles slowly at its own place on the ring and fades in and out on its own beat.
    float angle = turn * static_cast<float>(i) / static_cast<float>(effect.count) + static_cast<float>(seconds_) * 0.8f;
    float twinkle = 0.5f + 0.5f * std::sin(static_cast<float>(seconds_) * 6.0f + static_cast<float>(i) * 2.1f);
    DrawnTransform copy = centre;
    copy.position.x += std::cos(angle) * effect.radius * centre.scale.x;
    copy.position.y += std::sin(angle) * effect.radius * centre.scale.y;
    ScreenQuad quad = ToScreen(copy, effect.sprite->WorldSize(), false, camera, screenSize_);
    DrawPicture(*effect.sprite, quad, Color{1, 1, 1, twinkle});
  }
}

void SdlScenePainter::DrawPicture(const Sprite& sprite, const ScreenQuad& quad, Color color) {
  // Half a pixel is the least size that rounds to a whole one. Leaving here also spares the cache
  // from loading pictures that would not show.
  if (color.a <= 0.0f || quad.size.x < 0.5f || quad.size.y < 0.5f || !quad.MayOverlap(screenSize_)) return;
  int width = std::max(1, static_cast<int>(std::lround(quad.size.x)));
  int height = std::max(1, static_cast<int>(std::lround(quad.size.y)));
  SdlTextureCache::Drawable drawable;
  if (sprite.file.empty()) {
    drawable = {textures_.WhitePixel(), 1, 1, false};
  } else {
    drawable = textures_.Get(sprite.file, width, height, quad.flipX);
  }
  if (!drawable.texture) return;
  TintTexture(drawable.texture, color);
  int flip = (quad.flipX != drawable.mirrored ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
  // Upright pictures land on whole pixels at the rounded size asked of the cache, so an exact
  // variant is copied one to one. With centre 100 and width 33, the left edge 83.5 becomes 84.
  // Turned or flipped pictures keep their fractions.
  if (quad.angleDegrees == 0.0f && flip == 0) {
    SDL_Rect target{static_cast<int>(std::lround(quad.center.x - static_cast<float>(width) * 0.5f)),
                    static_cast<int>(std::lround(quad.center.y - static_cast<float>(height) * 0.5f)), width, height};
    SDL_RenderCopy(renderer_, drawable.texture, nullptr, &target);
    return;
  }
  SDL_FRect target{quad.center.x - quad.size.x * 0.5f, quad.center.y - quad.size.y * 0.5f, quad.size.x, quad.size.y};
  SDL_RenderCopyExF(renderer_, drawable.texture, nullptr, &target, quad.angleDegrees, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlScenePainter::DrawText(const TextRenderer& text, const Camera& camera) {
  LayOutText(text, camera, [&](SDL_Texture* texture, const SDL_Rect& target, const Color& color) {
    TintTexture(texture, color);
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
  });
}

// Collects rows of rendered pieces first and places them afterwards, since alignment needs the
// whole row's width. The texture pointers held meanwhile stay valid because the text cache frees
// runs only in EndFrame and Clear.
void SdlScenePainter::LayOutText(const TextRenderer& text, const Camera& camera,
                                 const std::function<void(SDL_Texture*, const SDL_Rect&, const Color&)>& place) {
  if (text.text.empty() || text.color.a <= 0.0f || !text_.HasFont()) return;
  DrawnTransform drawn = DrawnTransformOf(text.Object());
  // A font size of 0.5 at scale 1 and 96 pixels per unit gives a 48-pixel line. The absolute value
  // keeps text of a vertically flipped object visible and upright.
  float lineHeight = text.fontSize * std::abs(drawn.scale.y) * PixelsPerUnit(camera, screenSize_);
  if (lineHeight < 1.0f) return;
  int height = static_cast<int>(std::lround(lineHeight));

  struct Piece {
    SdlTextCache::Rendered rendered;
    Color color;
  };
  // Tags carry their own colour; the renderer's alpha fades tagged and untagged text alike.
  std::vector<std::vector<Piece>> lines(1);
  for (const TextRun& run : ParseRichText(text.text, Color{text.color.r, text.color.g, text.color.b, 1.0f})) {
    Color color = run.color;
    color.a *= text.color.a;
    std::size_t from = 0;
    // A run continues the last row and each line break opens another, so two breaks in a row leave
    // an empty row that still takes its height.
    while (true) {
      std::size_t newline = run.text.find('\n', from);
      std::string piece = run.text.substr(from, newline == std::string::npos ? std::string::npos : newline - from);
      if (!piece.empty()) lines.back().push_back({text_.Get(piece, height, text.bold), color});
      if (newline == std::string::npos) break;
      lines.emplace_back();
      from = newline + 1;
    }
  }

  int skip = text_.LineSkip(height, text.bold);
  Vector2 anchor = camera.WorldToScreenPoint(drawn.position, screenSize_);
  // Centres the block on the anchor: 3 rows of 40 pixels at anchor 500 start at 440, 480 and 520.
  float top = anchor.y - static_cast<float>(skip) * static_cast<float>(lines.size()) * 0.5f;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    int width = 0;
    for (const Piece& p : lines[row]) width += p.rendered.width;
    float x = text.align == TextAlign::Left     ? anchor.x
              : text.align == TextAlign::Right ? anchor.x - static_cast<float>(width)
                                               : anchor.x - static_cast<float>(width) * 0.5f;
    int y = static_cast<int>(std::lround(top + static_cast<float>(skip) * static_cast<float>(row)));
    for (const Piece& p : lines[row]) {
      if (p.rendered.texture) {
        place(p.rendered.texture, SDL_Rect{static_cast<int>(std::lround(x)), y, p.rendered.width, p.rendered.height},
              p.color);
      }
      x += static_cast<float>(p.rendered.width);
    }
  }
}

}  // namespace platform
