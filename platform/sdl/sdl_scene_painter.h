#pragma once
// SdlScenePainter: draws a scene with an SDL renderer — every active camera in depth order (its
// clear colour first, when it has one), and for each the render list of the layers it draws:
// sprites, text with colour tags, and particle effects as a few twinkling copies of their sprite;
// then the screen widgets over everything (SdlWidgetPainter).

#include <SDL2/SDL.h>

#include <functional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/frame_signature.h"
#include "platform/sdl/screen_quad.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/sdl_widget_painter.h"

namespace platform {

class Camera;
class ParticleEffect;
class Scene;
class SpriteRenderer;
class TextRenderer;
class UISystem;
struct Sprite;

class SdlScenePainter : public TextBounds {
 public:
  SdlScenePainter(SDL_Renderer* renderer, FontFiles fonts);

  // `seconds` is a running time that drives the particle twinkle. With `boxes`, only what falls
  // inside them is drawn (the rest of the target keeps its pixels); without, the whole screen.
  void Paint(const Scene& scene, const UISystem& ui, Vector2 screenSize, double seconds,
             const std::vector<SDL_Rect>& boxes = {});
  // Forgets every texture, for when the renderer has lost them.
  void ReleaseTextures();

  const SdlTextureCache& Textures() const { return textures_; }

  // Whether the last Paint drew something provisionally — a picture scaled from a texture of
  // another size, a panel piece by piece — that the same frame drawn again draws finished.
  bool LastPaintWasProvisional() const { return provisional_; }

  SDL_Rect WorldTextBox(const TextRenderer& text, const Camera& camera) override;
  SDL_Rect WidgetTextBox(const UIDrawItem& item) override;

 private:
  void DrawSprite(const SpriteRenderer& renderer, const Camera& camera);
  void DrawText(const TextRenderer& text, const Camera& camera);
  // Each piece of a text with where it lands, as DrawText draws it.
  void LayOutText(const TextRenderer& text, const Camera& camera,
                  const std::function<void(SDL_Texture*, const SDL_Rect&, const Color&)>& place);
  void DrawParticles(const ParticleEffect& effect, const Camera& camera);
  void DrawPicture(const Sprite& sprite, const ScreenQuad& quad, Color color);

  SDL_Renderer* renderer_;
  SdlTextureCache textures_;
  SdlTextCache text_;
  SdlWidgetPainter widgets_{renderer_, textures_, text_};
  Vector2 screenSize_;
  double seconds_ = 0.0;
  bool provisional_ = false;
};

}  // namespace platform
