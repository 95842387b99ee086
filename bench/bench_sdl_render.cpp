// links: platform_sdl
// One software-rendered 720 × 1280 frame (offscreen, no window) of 200 sprites: a 10 × 20 field of
// SVG tiles of four kinds, a building on every other one, a tinted and a mirrored share among them,
// drawn through one camera with a clear colour. "Steady" is the usual frame: every texture is
// cached at its drawn size, so the time is the render list plus 200 unscaled blended copies.
// "Zooming" changes the camera size every frame, as a zoom tween does: copies are scaled from the
// nearest cached texture instead of rasterising anew.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/ui_system.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;

constexpr int kColumns = 10;
constexpr int kRows = 14;
constexpr int kBuildings = 60;  // 140 tiles + 60 buildings = 200 sprites

struct Field {
  testing_support::TempDir dir;
  Resources resources{dir.Path()};
  SpriteLibrary sprites{resources};
  Scene scene;
  UISystem ui;
  Camera* camera = nullptr;
  std::unique_ptr<SdlBackend> backend;

  SpriteRef Picture(const std::string& name, int w, int h, const std::string& fill) {
    std::ofstream(dir / "Sprites" / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\">"
        << "<polygon points=\"" << w / 2 << ",0 " << w << "," << h / 2 << " " << w / 2 << "," << h << " 0," << h / 2
        << "\" fill=\"" << fill << "\" stroke=\"#203020\" stroke-width=\"2\"/></svg>";
    return sprites.Load("Sprites/" + name);
  }

  Field() {
    std::filesystem::create_directories(dir / "Sprites");
    SdlOptions options;
    options.offscreen = true;
    options.width = 720;
    options.height = 1280;
    std::string error;
    backend = SdlBackend::Create(options, resources, error);
    if (!backend) return;

    SceneObject& eye = scene.CreateObject("Main Camera");
    eye.SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    camera->orthographicSize = 6.4f;
    camera->clearColor = Color{0.55f, 0.78f, 0.45f, 1};

    SpriteRef tiles[4] = {Picture("a", 72, 36, "#7cc36a"), Picture("b", 72, 36, "#6bb35a"),
                          Picture("c", 72, 36, "#a4d48f"), Picture("d", 72, 36, "#8fcf70")};
    SpriteRef house = Picture("house", 60, 80, "#e0a060");
    int placed = 0;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        float x = (static_cast<float>(column) - 4.5f) * 0.72f;
        float y = (static_cast<float>(row) - 6.5f) * 0.9f;
        SceneObject& tile = scene.CreateObject("tile");
        tile.SetPosition({x, y, 0});
        auto& r = tile.AddComponent<SpriteRenderer>();
        r.sprite = tiles[(row + column) % 4];
        r.sortingOrder = -(row + 1);
        if ((row + column) % 2 == 0 && placed < kBuildings) {
          SceneObject& building = scene.CreateObject("building");
          building.SetPosition({x, y + 0.3f, 0});
          auto& b = building.AddComponent<SpriteRenderer>();
          b.sprite = house;
          b.sortingOrder = kRows - row;
          b.flipX = placed % 3 == 0;
          if (placed % 5 == 0) b.color = Color{1, 0.8f, 0.8f, 1};
          ++placed;
        }
      }
    }
  }
};

void BM_Frame200SpritesSteady(benchmark::State& state) {
  Field field;
  if (!field.backend) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  field.backend->Render(field.scene, field.ui);  // textures are made in the first frame
  for (auto _ : state) field.backend->Render(field.scene, field.ui);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame200SpritesSteady)->Unit(benchmark::kMillisecond);

void BM_Frame200SpritesZooming(benchmark::State& state) {
  Field field;
  if (!field.backend) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  field.backend->Render(field.scene, field.ui);
  float size = 6.4f;
  for (auto _ : state) {
    size = size > 7.5f ? 6.0f : size + 0.01f;
    field.camera->orthographicSize = size;
    field.backend->Render(field.scene, field.ui);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame200SpritesZooming)->Unit(benchmark::kMillisecond);

}  // namespace
