#include "platform/sdl/frame_signature.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/scene/camera.h"
#include "platform/scene/particle_effect.h"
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
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&value, sizeof value);
  }
  void Add(const std::string& text) {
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
  d.Add(sprite);
  if (sprite != nullptr) d.Add(sprite->file.native()), d.Add(sprite->pixelWidth), d.Add(sprite->pixelHeight);
}

}  // namespace

std::optional<std::uint64_t> FrameSignature(const Scene& scene, const UISystem& ui, Vector2 screenSize) {
  Digest d;
  d.Add(screenSize.x), d.Add(screenSize.y);
  for (const Camera* camera : CamerasInDrawOrder(scene)) {
    d.Add(DrawnTransformOf(camera->Object()));
    d.Add(camera->Object().Rotation().x), d.Add(camera->Object().Rotation().y);
    d.Add(camera->Object().Rotation().z), d.Add(camera->Object().Rotation().w);
    d.Add(camera->orthographicSize), d.Add(camera->cullingMask);
    d.Add(camera->clearColor.has_value());
    if (camera->clearColor) d.Add(*camera->clearColor);
    for (const DrawItem& item : BuildRenderList(scene, camera->cullingMask)) {
      d.Add(item.object);
      if (item.particles != nullptr) {
        if (item.particles->sprite && item.particles->count > 0) return std::nullopt;
        continue;
      }
      d.Add(DrawnTransformOf(*item.object));
      if (const SpriteRenderer* s = item.sprite) {
        AddSprite(d, s->sprite.get());
        d.Add(s->color), d.Add(s->flipX), d.Add(s->Size().x), d.Add(s->Size().y);
      }
      if (const TextRenderer* t = item.text) {
        d.Add(t->text), d.Add(t->color), d.Add(t->fontSize), d.Add(t->align), d.Add(t->bold);
      }
    }
  }
  for (const UIDrawItem& item : ui.DrawList()) {
    d.Add(item.graphic), d.Add(item.rect), d.Add(item.clip), d.Add(item.color), d.Add(item.scale);
    if (const Image* image = item.image) {
      AddSprite(d, image->sprite.get());
      d.Add(image->type), d.Add(image->border.left), d.Add(image->border.bottom), d.Add(image->border.right);
      d.Add(image->border.top), d.Add(image->fillMethod), d.Add(image->fillOrigin), d.Add(image->fillClockwise);
      d.Add(image->preserveAspect), d.Add(image->FillAmount());
    }
    if (const Text* text = item.text) {
      d.Add(text->text), d.Add(text->fontStyle), d.Add(text->fontSize), d.Add(text->alignment), d.Add(text->wrap);
      d.Add(text->bestFit), d.Add(text->minSize), d.Add(text->richText), d.Add(text->lineSpacing);
      d.Add(text->outline), d.Add(text->outlineColor), d.Add(text->outlineWidth);
    }
  }
  return d.Value();
}

}  // namespace platform
