/*
 * Turns a frame into digests and screen boxes, then compares two such frames to find what needs
 * drawing again. DescribeFrame walks each camera's draw list and then the widgets, in drawing
 * order. DamageBetween matches the pieces of two frames by digest and gathers the boxes of those
 * left unmatched, while FrameSignature folds only the digests. Whatever changes a piece's pixels
 * has to enter its digest, or the old pixels would stay on screen.
 */
#include "platform/sdl/frame_signature.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/scene/camera.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/pixel_picture.h"
#include "platform/scene/render_list.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"
#include "platform/sdl/screen_quad.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// FNV-1a over the bytes handed in.
class Digest {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
  }
  // Hashes the object's raw bytes, so a struct with padding would bring in bytes of no fixed
  // value; the composite types below are added field by field instead.
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&value, sizeof value);
  }
  void Add(const std::string& text) {
    // The length goes first so neighbouring strings can't run together: "ab" then "c" differs from
    // "a" then "bc".
    Add(text.size());
    Bytes(text.data(), text.size());
  }
  void Add(const DrawnTransform& t) {
    Add(t.position.x), Add(t.position.y), Add(t.position.z), Add(t.scale.x), Add(t.scale.y), Add(t.zDegrees);
  }
  void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(const UIRect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

void AddSprite(Digest& d, const Sprite* sprite) {
  // The address goes in even when null, so gaining or losing a sprite changes the digest.
  d.Add(sprite);
  if (sprite == nullptr) return;
  d.Add(sprite->file.native()), d.Add(sprite->pixelWidth), d.Add(sprite->pixelHeight);
  // Pictures made in code change in place: their version says when.
  d.Add(sprite->pixels.get());
  if (sprite->pixels) d.Add(sprite->pixels->version);
}

// A little beyond the exact edges: filtering and rounding may touch the next pixel.
constexpr int kMargin = 2;

// The upright box around a turned rectangle, rounded outward and widened by the margin. A 10 by 4
// rectangle centred at (20, 20) with no turn spans 15 to 25 across and 18 to 22 down, giving {13,
// 16, 14, 8}.
SDL_Rect BoxAround(Vector2 center, Vector2 size, float degrees) {
  const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
  const float halfW = 0.5f * (size.x * c + size.y * s), halfH = 0.5f * (size.x * s + size.y * c);
  const int x0 = static_cast<int>(std::floor(center.x - halfW)) - kMargin;
  const int y0 = static_cast<int>(std::floor(center.y - halfH)) - kMargin;
  const int x1 = static_cast<int>(std::ceil(center.x + halfW)) + kMargin;
  const int y1 = static_cast<int>(std::ceil(center.y + halfH)) + kMargin;
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect BoxOf(const UIRect& r, float degrees) {
  return BoxAround({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, {r.width, r.height}, degrees);
}

SDL_Rect Within(const SDL_Rect& box, const SDL_Rect& clip) {
  SDL_Rect both{};
  return SDL_IntersectRect(&box, &clip, &both) ? both : SDL_Rect{0, 0, 0, 0};
}

// Widened before multiplying so large boxes don't overflow int, and signed because the joining
// cost in DamageBetween can be negative.
long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u{};
  SDL_UnionRect(&a, &b, &u);
  return u;
}

}  // namespace

DrawnFrame DescribeFrame(const Scene& scene, const UISystem& ui, Vector2 screenSize, TextBounds* texts) {
  DrawnFrame frame;
  const SDL_Rect screen{0, 0, static_cast<int>(std::ceil(screenSize.x)), static_cast<int>(std::ceil(screenSize.y))};
  Digest view;
  view.Add(screenSize.x), view.Add(screenSize.y);
  const FrameDrawLists lists = BuildFrameDrawLists(scene);
  for (std::size_t c = 0; c < lists.cameras.size(); ++c) {
    const Camera* camera = lists.cameras[c];
    view.Add(DrawnTransformOf(camera->Object()));
    view.Add(camera->Object().Rotation().x), view.Add(camera->Object().Rotation().y);
    view.Add(camera->Object().Rotation().z), view.Add(camera->Object().Rotation().w);
    view.Add(camera->orthographicSize), view.Add(camera->cullingMask);
    view.Add(camera->clearColor.has_value());
    if (camera->clearColor) view.Add(*camera->clearColor);
    for (const DrawItem& item : lists.items[c]) {
      DrawnPiece piece;
      Digest d;
      // The camera is part of the digest because two cameras may draw the same object; equal
      // digests within a frame would make DamageBetween return the whole screen.
      d.Add(camera), d.Add(item.object);
      const DrawnTransform drawn = DrawnTransformOf(*item.object);
      d.Add(drawn);
      if (const ParticleEffect* p = item.particles) {
        // An effect that draws nothing leaves no piece, so it doesn't mark the frame as moving.
        if (!p->sprite || p->count <= 0) continue;
        piece.moving = true;
        // The copies circle the centre at the effect's radius.
        const Vector2 size = p->sprite->WorldSize();
        // The radius extends the sprite on both sides: a 1 by 1 sprite at radius 2 needs 5 by 5
        // world units.
        const ScreenQuad quad = ToScreen(drawn, {size.x + 2.0f * p->radius, size.y + 2.0f * p->radius}, false,
                                         *camera, screenSize);
        piece.box = BoxAround(quad.center, quad.size, quad.angleDegrees);
      }
      if (const SpriteRenderer* s = item.sprite) {
        AddSprite(d, s->sprite.get());
        d.Add(s->color), d.Add(s->flipX), d.Add(s->Size().x), d.Add(s->Size().y);
        const ScreenQuad quad = ToScreen(drawn, s->Size(), s->flipX, *camera, screenSize);
        piece.box = BoxAround(quad.center, quad.size, quad.angleDegrees);
      }
      if (const TextRenderer* t = item.text) {
        d.Add(t->text), d.Add(t->color), d.Add(t->fontSize), d.Add(t->align), d.Add(t->bold);
        piece.box = texts ? texts->WorldTextBox(*t, *camera) : screen;
      }
      piece.digest = d.Value();
      piece.box = Within(piece.box, screen);
      frame.pieces.push_back(piece);
    }
  }
  frame.view = view.Value();
  for (const UIDrawItem& item : ui.DrawList()) {
    DrawnPiece piece;
    Digest d;
    d.Add(item.graphic), d.Add(item.rect), d.Add(item.clip), d.Add(item.color), d.Add(item.scale), d.Add(item.angle);
    if (const Image* image = item.image) {
      AddSprite(d, image->sprite.get());
      d.Add(image->type), d.Add(image->border.left), d.Add(image->border.bottom), d.Add(image->border.right);
      d.Add(image->border.top), d.Add(image->fillMethod), d.Add(image->fillOrigin), d.Add(image->fillClockwise);
      d.Add(image->preserveAspect), d.Add(image->FillAmount());
      piece.box = BoxOf(item.rect, item.angle);
    }
    if (const Text* text = item.text) {
      d.Add(text->text), d.Add(text->fontStyle), d.Add(text->fontSize), d.Add(text->alignment), d.Add(text->wrap);
      d.Add(text->bestFit), d.Add(text->minSize), d.Add(text->richText), d.Add(text->lineSpacing);
      d.Add(text->outline), d.Add(text->outlineColor), d.Add(text->outlineWidth);
      piece.box = texts ? texts->WidgetTextBox(item) : screen;
    }
    piece.digest = d.Value();
    // A widget well outside its clip gets an empty box, which DamageBetween drops, so its changes
    // cause no redraw.
    piece.box = Within(Within(piece.box, BoxOf(item.clip, 0.0f)), screen);
    frame.pieces.push_back(piece);
  }
  return frame;
}

// Pieces found in both frames, in the same relative order, need nothing. New pieces contribute
// their box in next and vanished ones their box in shown; a changed piece counts as both, so its
// old place is drawn again too.
std::vector<SDL_Rect> DamageBetween(const DrawnFrame& shown, const DrawnFrame& next, SDL_Rect screen,
                                    std::size_t maxBoxes) {
  const std::vector<SDL_Rect> whole{screen};
  if (shown.view != next.view) return whole;
  std::vector<SDL_Rect> boxes;
  auto add = [&](SDL_Rect box) {
    box = Within(box, screen);
    if (box.w <= 0 || box.h <= 0) return;
    // Into the box it grows least, when that costs nothing or no box is left.
    std::size_t best = boxes.size();
    long long bestCost = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      // How many extra pixels the joined box covers. Two 10 by 10 boxes side by side cost 200 -
      // 100 - 100 = 0 and join; with a 10 pixel gap the cost is 100, so they stay apart while
      // there is room.
      const long long cost = Area(Union(boxes[i], box)) - Area(boxes[i]) - Area(box);
      if (best == boxes.size() || cost < bestCost) best = i, bestCost = cost;
    }
    if (best < boxes.size() && (bestCost <= 0 || boxes.size() >= maxBoxes)) {
      boxes[best] = Union(boxes[best], box);
    } else {
      boxes.push_back(box);
    }
  };
  std::unordered_map<std::uint64_t, std::size_t> before;
  before.reserve(shown.pieces.size());
  for (std::size_t i = 0; i < shown.pieces.size(); ++i) {
    // Moving pieces stay out of the table and so never match: the last loop adds their old box,
    // the loop over next their new one.
    if (shown.pieces[i].moving) continue;
    // Two equal digests can't be told apart when matching, so the order check would mean nothing.
    if (!before.emplace(shown.pieces[i].digest, i).second) return whole;
  }
  std::vector<bool> kept(shown.pieces.size(), false);
  std::size_t lastKept = 0;
  bool anyKept = false;
  for (const DrawnPiece& piece : next.pieces) {
    const auto found = piece.moving ? before.end() : before.find(piece.digest);
    if (found == before.end()) {
      add(piece.box);
      continue;
    }
    // A piece drawn before one it used to be drawn after: what covers what changed.
    if (anyKept && found->second < lastKept) return whole;
    // A digest occurring twice in next finds the same old piece again; the order check above lets
    // that pass when the index is equal.
    if (kept[found->second]) return whole;
    kept[found->second] = true;
    lastKept = found->second;
    anyKept = true;
  }
  for (std::size_t i = 0; i < shown.pieces.size(); ++i) {
    if (!kept[i]) add(shown.pieces[i].box);
  }
  // Boxes that came to overlap as they grew become one.
  MergeOverlappingBoxes(boxes);
  long long area = 0;
  for (const SDL_Rect& box : boxes) area += Area(box);
  // Drawing most of the screen in parts costs more than drawing it whole.
  if (area * 5 > Area(screen) * 4) return whole;
  return boxes;
}

// Starts over after each join, because the grown box may now touch one already passed over. Each
// join removes a box, so the loop ends; j is above i, so erasing it leaves i valid.
void MergeOverlappingBoxes(std::vector<SDL_Rect>& boxes) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
        if (SDL_HasIntersection(&boxes[i], &boxes[j])) {
          boxes[i] = Union(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }
}

std::optional<std::uint64_t> FrameSignature(const Scene& scene, const UISystem& ui, Vector2 screenSize) {
  const DrawnFrame frame = DescribeFrame(scene, ui, screenSize, nullptr);
  Digest d;
  d.Add(frame.view);
  for (const DrawnPiece& piece : frame.pieces) {
    if (piece.moving) return std::nullopt;
    d.Add(piece.digest);
  }
  return d.Value();
}

}  // namespace platform
