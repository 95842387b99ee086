#pragma once
// What a frame draws, piece by piece, so the window can tell what changed since the frame it shows.
//
// Every drawn sprite, text, particle effect and widget drawing item is a DrawnPiece: a 64-bit
// digest of everything the painters read to draw it (picture, pose, colour, words, style) and the
// screen box it may touch. The view — the screen size and each drawing camera — has a digest of
// its own. Two frames with the same view and the same pieces in the same order draw the same
// pixels; where they differ, only the boxes of the pieces that came, went or changed can differ
// (DamageBetween). Particle effects move with time alone: they count as changed every frame.
//
// FrameSignature folds a whole frame into one digest (none while a particle effect shows).

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "platform/core/vector.h"

namespace platform {

class Camera;
class Scene;
class TextRenderer;
class UISystem;
struct UIDrawItem;

// Where texts land depends on their font and layout, which only a painter knows.
class TextBounds {
 public:
  virtual ~TextBounds() = default;
  virtual SDL_Rect WorldTextBox(const TextRenderer& text, const Camera& camera) = 0;
  virtual SDL_Rect WidgetTextBox(const UIDrawItem& item) = 0;
};

struct DrawnPiece {
  std::uint64_t digest = 0;
  SDL_Rect box{};       // screen pixels it may touch
  bool moving = false;  // changes with time alone
};

struct DrawnFrame {
  std::uint64_t view = 0;
  std::vector<DrawnPiece> pieces;  // in drawing order
};

// Without `texts`, every text's box is the whole screen.
DrawnFrame DescribeFrame(const Scene& scene, const UISystem& ui, Vector2 screenSize, TextBounds* texts);

// The boxes to draw again to turn `shown` into `next` (at most `maxBoxes`, within `screen`):
// none when nothing changed; the whole screen when the view changed, the order of pieces did, or
// the changes cover most of it.
std::vector<SDL_Rect> DamageBetween(const DrawnFrame& shown, const DrawnFrame& next, SDL_Rect screen,
                                    std::size_t maxBoxes = 4);

// Joins boxes that overlap, until none do.
void MergeOverlappingBoxes(std::vector<SDL_Rect>& boxes);

std::optional<std::uint64_t> FrameSignature(const Scene& scene, const UISystem& ui, Vector2 screenSize);

}  // namespace platform
