#pragma once
// SdlWidgetPainter: draws the widgets' drawing list (UISystem::DrawList) in screen space, after the
// world: images (stretched, 9-patch sliced, filled horizontally, vertically or as a pie) and text
// (wrapped, aligned, shrunk to fit, colour tags, an optional dark outline), each clipped to its
// scroll list and faded by its groups.
//
// Text is laid out (broken into lines of coloured pieces, measured) only when its words, size,
// rectangle or style change; a frame with nothing changing only looks the layouts up and copies
// cached textures.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_draw_item.h"

namespace platform {

class Image;
class Text;
struct Sprite;

class SdlWidgetPainter {
 public:
  SdlWidgetPainter(SDL_Renderer* renderer, SdlTextureCache& textures, SdlTextCache& text)
      : renderer_(renderer), textures_(textures), text_(text) {}

  // With `box`, nothing outside it is drawn.
  void Paint(const std::vector<UIDrawItem>& items, Vector2 screenSize, const SDL_Rect* box = nullptr);
  // Whether the last Paint drew a panel piece by piece that the next one draws put together.
  bool LastPaintWasProvisional() const { return lastProvisional_; }
  // The screen box a text item's letters (and outline) may touch, laid out as Paint lays it out.
  SDL_Rect TextBox(const UIDrawItem& item);
  // Forgets the panels put together (the renderer lost its textures).
  void ReleaseTextures() {
    panels_.clear();
    pictures_.clear();
  }

  // One laid-out text: lines of pieces of one colour each.
  struct TextLayout {
    // What it was laid out from.
    std::string source;
    int requestedSize = 0, minSize = 0;
    float width = 0, height = 0;
    bool wrap = false, bestFit = false, rich = false, bold = false;
    float lineSpacing = 1;
    // The result.
    int size = 0;  // line height in pixels actually used
    int skip = 0;  // pixels from one line to the next
    struct Piece {
      std::string text;
      Color color;
      bool baseColor;  // untagged: drawn in the widget's own colour
      int width;
    };
    struct Line {
      std::size_t first = 0, count = 0;
      int width = 0;
    };
    std::vector<Piece> pieces;
    std::vector<Line> lines;
    std::uint64_t lastUsed = 0;
  };
  // Lays a text out for a rectangle (exposed for tests).
  void LayOut(const Text& text, float pixelsPerUnit, float width, float height, TextLayout& out);

 private:
  void DrawImage(const UIDrawItem& item);
  void DrawPlain(const Image& image, SDL_Rect dst, Color color);
  void DrawPixels(const Sprite& sprite, SDL_Rect dst, Color color);
  void DrawSliced(const Sprite& sprite, ImageBorder border, float scale, SDL_Rect dst, Color color);
  void DrawText(const UIDrawItem& item);
  void DrawRadial(SDL_Texture* texture, const SDL_FRect& rect, int origin, bool clockwise, float amount, Color color);
  void SetClip(const UIRect& clip);
  // Sets the renderer's clip: the item's clip within the frame's box. False when nothing of it shows.
  bool ApplyClip();
  TextLayout& LayoutFor(const UIDrawItem& item);

  SDL_Renderer* renderer_;
  SdlTextureCache& textures_;
  SdlTextCache& text_;
  Vector2 screenSize_{};
  UIRect currentClip_{};
  bool clipped_ = false;
  std::optional<SDL_Rect> frameBox_;
  bool clipEmpty_ = false;
  bool provisional_ = false;
  bool lastProvisional_ = false;
  std::unordered_map<const Text*, TextLayout> layouts_;
  // Sliced panels put together at their drawn size (null until asked for two frames running).
  struct Panel {
    SdlTexturePtr texture;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, Panel> panels_;
  // Pictures made in code, uploaded again when their version moves; kept while their sprite lives.
  struct Uploaded {
    std::weak_ptr<const PixelPicture> source;
    std::uint64_t version = 0;
    SdlTexturePtr texture;
  };
  std::unordered_map<const PixelPicture*, Uploaded> pictures_;
  std::uint64_t frame_ = 1;
};

}  // namespace platform
