/*
 * Draws small scenes through the SDL backend and checks the resulting pixels, from sprites, text
 * and particles to screenshots and a whole application frame. Most tests write their pictures as
 * SVG files into a temporary folder, load them through the sprite library, and call Frame, which
 * renders the shared scene and copies the pixels back. Positions can then be worked out by hand
 * and pixels counted. The last test leaves the backend aside and runs two scene painters side by
 * side, one repainting only what changed and one painting everything, and compares their surfaces
 * bit for bit.
 */
#include "platform/sdl/sdl_backend.h"

#include "platform/sdl/frame_signature.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"
#include "platform/ui/ui_system.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// The background green differs from both red and blue by at least 40 in each channel, so the
// tolerances used here cannot take one for the other.
const Color32 kGreen{40, 160, 60, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

// Compares the channels one by one and leaves alpha out. The allowance of 8 takes up rounding in
// blending and in drawing the SVG files.
bool Near(Color32 a, Color32 b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int Count(const PixelImage& image, const std::function<bool(Color32)>& match) {
  int n = 0;
  for (Color32 p : image.pixels) n += match(p) ? 1 : 0;
  return n;
}

// Renders scenes built in code on a 200 × 200 offscreen window. The camera sits at the origin and
// shows two world units top to bottom, so one world unit is 100 pixels and a 100-pixel sprite
// covers a quarter of the screen.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Svg writes into this folder, and a file stream does not create missing folders, so it must
    // exist first.
    std::filesystem::create_directories(dir / "Sprites");
    backend = Open();
    ASSERT_TRUE(backend);
    SceneObject& eye = scene.CreateObject("Main Camera");
    eye.SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    camera->orthographicSize = 1.0f;
    camera->clearColor = kGreen.ToColor();
  }

  // Also called in the middle of a test to get a second, fresh backend over the same resources; a
  // failure is reported here and hands back null.
  std::unique_ptr<SdlBackend> Open() {
    SdlOptions options;
    options.offscreen = true;
    options.width = 200;
    options.height = 200;
    std::string error;
    auto opened = SdlBackend::Create(options, resources, error);
    EXPECT_TRUE(opened) << error;
    return opened;
  }

  // Writes the picture to disk and loads it back by its path without the extension. The temporary
  // stream closes at the end of its statement, so the file is complete before Load reads it.
  SpriteRef Svg(const std::string& name, int width, int height, const std::string& body) {
    std::ofstream(dir / "Sprites" / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height << "\">" << body
        << "</svg>";
    return sprites.Load("Sprites/" + name);
  }
  SpriteRef Solid(const std::string& name, const char* fill, int size = 100) {
    return Svg(name, size, size,
               "<rect width=\"" + std::to_string(size) + "\" height=\"" + std::to_string(size) + "\" fill=\"" + fill + "\"/>");
  }
  // Red on the left half, blue on the right.
  SpriteRef Split() {
    return Svg("split", 100, 100, R"(<rect width="50" height="100" fill="#ff0000"/><rect x="50" width="50" height="100" fill="#0000ff"/>)");
  }

  // The reference returned lets a test change the sprite between frames; the object itself belongs
  // to the scene.
  SpriteRenderer& AddSprite(const SpriteRef& sprite, Vector3 at, int order = 0) {
    SceneObject& o = scene.CreateObject("sprite");
    o.SetPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return r;
  }

  // A failed capture is reported and becomes an empty image, so pixel counts on it give 0 rather
  // than dereferencing nothing.
  PixelImage Frame() {
    backend->Render(scene, widgets);
    auto image = backend->CapturePixels();
    EXPECT_TRUE(image);
    return image ? *image : PixelImage{};
  }

  // The order of these members matters: resources is built from dir and sprites from resources.
  // Destruction runs backwards, so the backend goes first, while what it was given still exists.
  testing_support::TempDir dir;
  Resources resources{dir.Path()};
  SpriteLibrary sprites{resources};
  Scene scene;
  UISystem widgets;
  Camera* camera = nullptr;
  std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlBackendTest, OffscreenRunsUseTheSoftwareRendererAtTheAskedSize) {
  EXPECT_EQ(backend->RendererName(), "software");
  EXPECT_EQ(backend->ScreenSize(), (Vector2{200, 200}));
  // An offscreen run reports a step of exactly 1/60 second, so what is animated by it does not
  // depend on the speed of the machine.
  EXPECT_DOUBLE_EQ(backend->WaitForNextFrame(), 1.0 / 60);
}

TEST_F(SdlBackendTest, TilesLandWhereTheCameraSeesThem) {
  // Half a unit left and up puts the centre at pixel (50, 50), so red fills the upper left quarter
  // and blue the lower right; the other two quarters keep the clear colour.
  AddSprite(Solid("red", "#ff0000"), {-0.5f, 0.5f, 0});
  AddSprite(Solid("blue", "#0000ff"), {0.5f, -0.5f, 0});
  PixelImage image = Frame();
  EXPECT_TRUE(Near(image.At(50, 50), kRed)) << "up in the world is up on the screen";
  EXPECT_TRUE(Near(image.At(150, 150), kBlue));
  EXPECT_TRUE(Near(image.At(150, 50), kGreen));
  EXPECT_TRUE(Near(image.At(50, 150), kGreen));
  // The exact count shows that edges lying on pixel borders stay sharp and no row or column is
  // lost.
  EXPECT_EQ(Count(image, [](Color32 p) { return Near(p, kRed); }), 100 * 100);
}

TEST_F(SdlBackendTest, TheSpriteLaterInDrawingOrderCoversTheEarlierOne) {
  SpriteRenderer& red = AddSprite(Solid("red", "#ff0000"), {0, 0, 0}, 1);
  SpriteRenderer& blue = AddSprite(Solid("blue", "#0000ff"), {0, 0, 0}, 0);
  EXPECT_TRUE(Near(Frame().At(100, 100), kRed));
  blue.sortingOrder = 2;
  EXPECT_TRUE(Near(Frame().At(100, 100), kBlue));
  // The camera looks from z = -10, so moving red to z = -1 brings it to 9 units away against
  // blue's 10. Both orders are 1 from here on, which leaves distance to decide.
  red.Object().SetPosition({0, 0, -1});
  blue.sortingOrder = 1;
  EXPECT_TRUE(Near(Frame().At(100, 100), kRed)) << "on equal orders the nearer sprite is drawn last";
}

TEST_F(SdlBackendTest, ColourAndAlphaTintTheSprite) {
  SpriteRenderer& r = AddSprite(Solid("white", "#ffffff"), {0, 0, 0});
  // Half of each colour: red 0.5 × 255 + 0.5 × 40 = 147.5, green 0.5 × 160 = 80, blue 0.5 × 60 =
  // 30.
  r.color = Color{1, 0, 0, 0.5f};
  EXPECT_TRUE(Near(Frame().At(100, 100), Color32{148, 80, 30, 255}, 3)) << "half red over the green clear colour";
}

TEST_F(SdlBackendTest, MirroringTurningAndScaleDecideWhichSideIsWhere) {
  struct Case {
    const char* name;
    bool flipX;
    Vector3 scale;
    float zDegrees;
    Color32 left;
  } cases[] = {
      {"as drawn", false, {1, 1, 1}, 0, kRed},
      {"flipped", true, {1, 1, 1}, 0, kBlue},
      {"negative scale", false, {-1, 1, 1}, 0, kBlue},
      {"flipped and negative scale", true, {-1, 1, 1}, 0, kRed},
      {"half a turn", false, {1, 1, 1}, 180, kBlue},
  };
  SpriteRenderer& r = AddSprite(Split(), {0, 0, 0});
  // One renderer serves all cases, so each sets flip, scale and rotation afresh and nothing
  // carries over from the case before.
  for (const Case& c : cases) {
    r.flipX = c.flipX;
    r.Object().SetLocalScale(c.scale);
    r.Object().SetRotation(Quaternion::Euler(0, 0, c.zDegrees));
    PixelImage image = Frame();
    // The sprite spans columns 50 to 149, so column 70 lies well inside its left half and away
    // from the seam at 100.
    EXPECT_TRUE(Near(image.At(70, 100), c.left, 12)) << c.name;
  }
}

TEST_F(SdlBackendTest, ASmallerOrthographicSizeZoomsIn) {
  AddSprite(Solid("red", "#ff0000"), {0, 0, 0});
  // This looser match also takes in edge pixels partly blended with the green, which appear once
  // the sprite is drawn at another size than its own.
  auto redPixels = [](const PixelImage& image) { return Count(image, [](Color32 p) { return p.r > 128 && p.g < 128; }); };
  int atOne = redPixels(Frame());
  camera->orthographicSize = 2.0f;
  int atTwo = redPixels(Frame());
  camera->orthographicSize = 0.8f;
  int atPointEight = redPixels(Frame());
  EXPECT_EQ(atOne, 100 * 100);
  // At size 2 there are 50 pixels to a unit, so the sprite is 50 × 50; at 0.8 there are 200 / 1.6
  // = 125, giving 125 × 125. The margins allow for blended edges.
  EXPECT_NEAR(atTwo, 50 * 50, 150);
  EXPECT_NEAR(atPointEight, 125 * 125, 400);
}

TEST_F(SdlBackendTest, ALargePngIsDrawnAtTheSizeItCoversOnScreen) {
  SdlSurfacePtr big(SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(big.get(), nullptr, SDL_MapRGBA(big->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(big.get(), (dir / "Sprites" / "big.png").string().c_str()), 0);
  SpriteRenderer& r = AddSprite(sprites.Load("Sprites/big"), {0, 0, 0});
  // 400 pixels at a quarter of the scale cover 100 on screen. The exact count below means the
  // shrinking may not leave a faded border.
  r.Object().SetLocalScale({0.25f, 0.25f, 1});
  PixelImage image = Frame();
  EXPECT_EQ(Count(image, [](Color32 p) { return Near(p, kBlue); }), 100 * 100);
}

TEST_F(SdlBackendTest, ASpriteWithoutAPictureIsAFilledRectangleOfItsSize) {
  // Built by hand instead of loaded, so it has a size but no picture; the fill takes the
  // renderer's colour and covers 60 × 40 = 2400 pixels.
  auto plain = std::make_shared<Sprite>();
  plain->path = "plain";
  plain->pixelWidth = 60;
  plain->pixelHeight = 40;
  SpriteRenderer& r = AddSprite(plain, {0, 0, 0});
  r.color = kBlue.ToColor();
  EXPECT_EQ(Count(Frame(), [](Color32 p) { return Near(p, kBlue); }), 60 * 40);
}

TEST_F(SdlBackendTest, CamerasDrawInDepthOrderAndOnlyTheLayersTheyShow) {
  // Each camera is limited to a single layer by one bit: the main one to layer 0, where new
  // objects start, and the overlay to layer 8.
  camera->cullingMask = 1u << 0;
  SceneObject& overlayEye = scene.CreateObject("UI Camera");
  overlayEye.SetPosition({0, 0, -10});
  auto& overlay = overlayEye.AddComponent<Camera>();
  overlay.orthographicSize = 1.0f;
  overlay.depth = 1.0f;
  overlay.cullingMask = 1u << 8;

  // The orders are set against the expected result: if they counted across cameras, red at 100
  // would cover blue at -100.
  AddSprite(Solid("red", "#ff0000"), {0, 0, 0}, 100);
  SpriteRenderer& ui = AddSprite(Solid("blue", "#0000ff", 50), {0, 0, 0}, -100);
  ui.Object().SetLayer(8);
  PixelImage image = Frame();
  EXPECT_TRUE(Near(image.At(100, 100), kBlue)) << "the deeper camera draws over the other whatever the orders";
  // Blue covers only 75 to 124, so (60, 60) shows the main camera's red. It also shows that the
  // overlay camera did not clear the picture beneath it.
  EXPECT_TRUE(Near(image.At(60, 60), kRed));
  EXPECT_EQ(Count(image, [](Color32 p) { return Near(p, kBlue); }), 50 * 50) << "drawn by one camera only";
}

TEST_F(SdlBackendTest, TextIsDrawnInItsColourAroundItsObject) {
  SceneObject& label = scene.CreateObject("label");
  auto& text = label.AddComponent<TextRenderer>();
  text.text = "HELLO";
  text.color = kRed.ToColor();
  text.fontSize = 0.3f;
  // Without this font the test is skipped rather than failed, since there might be no glyphs to
  // count.
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no font installed";
  PixelImage image = Frame();
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // The allowance of 40 keeps the solid strokes and drops the paler smoothed edges. Each match
      // then raises one of two counters, inside or outside a box around the centre.
      if (!Near(image.At(x, y), kRed, 40)) continue;
      (x > 40 && x < 160 && y > 80 && y < 120 ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

TEST_F(SdlBackendTest, ColourTagsColourTheirRunsAndAlphaFadesAllOfThem) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no font installed";
  // Over black each channel comes from the text alone, which the brightness checks below rely on.
  camera->clearColor = Color::Black();
  SceneObject& label = scene.CreateObject("label");
  auto& text = label.AddComponent<TextRenderer>();
  text.text = "<color=#0000FF>BLUE</color> RED";
  text.color = kRed.ToColor();
  text.fontSize = 0.25f;
  // Returns the average column of the pixels near a colour and gives their number through count.
  // With no match the average is 0, so the counts are checked before the averages are compared.
  auto meanX = [](const PixelImage& image, Color32 colour, int& count) {
    double sum = 0;
    count = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (Near(image.At(x, y), colour, 40)) {
          sum += x;
          ++count;
        }
      }
    }
    return count ? sum / count : 0.0;
  };
  PixelImage image = Frame();
  int blue = 0, red = 0;
  double blueX = meanX(image, kBlue, blue), redX = meanX(image, kRed, red);
  EXPECT_GT(blue, 50);
  EXPECT_GT(red, 50);
  EXPECT_LT(blueX, redX);

  // The pointer to member picks the channel, so one function serves both the blue and the red run.
  auto brightest = [](const PixelImage& frame, std::uint8_t Color32::*channel) {
    std::uint8_t most = 0;
    for (Color32 p : frame.pixels) most = std::max(most, p.*channel);
    return most;
  };
  EXPECT_GT(brightest(image, &Color32::b), 240);
  // Half of 255 over black is about 128. The tag supplies the blue, yet the text's own alpha must
  // still apply to it.
  text.color.a = 0.5f;
  PixelImage faded = Frame();
  EXPECT_NEAR(brightest(faded, &Color32::b), 128, 6) << "the tagged run fades with the text";
  EXPECT_NEAR(brightest(faded, &Color32::r), 128, 6);
}

TEST_F(SdlBackendTest, AParticleEffectTwinklesAroundItsObjectNotOnIt) {
  SceneObject& o = scene.CreateObject("stars");
  auto& effect = o.AddComponent<ParticleEffect>();
  effect.sprite = Solid("star", "#ffffff", 20);
  // 0.6 units put the stars about 60 pixels from the centre, clear of the 30-pixel circle that
  // must stay dark.
  effect.radius = 0.6f;
  effect.count = 4;
  camera->clearColor = Color::Black();
  PixelImage image = Frame();
  int near = 0, ring = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y).r < 20) continue;
      double d = std::hypot(x - 100.0, y - 100.0);
      (d < 30 ? near : ring)++;
    }
  }
  EXPECT_EQ(near, 0);
  // Four stars of 20 × 20 would light 1600 pixels at full size and brightness; asking for more
  // than 400 leaves room for the twinkling.
  EXPECT_GT(ring, 4 * 100);
  effect.Stop();
  EXPECT_EQ(Count(Frame(), [](Color32 p) { return p.r > 20; }), 0);
}

TEST_F(SdlBackendTest, AScreenshotHoldsTheFrameAndIsTheSameOnEveryRun) {
  AddSprite(Split(), {0.3f, 0.2f, 0}).Object().SetRotation(Quaternion::Euler(0, 0, 20));
  PixelImage frame = Frame();
  ASSERT_TRUE(backend->SaveScreenshot(dir / "first.png"));

  SdlSurfacePtr read(IMG_Load((dir / "first.png").string().c_str()));
  ASSERT_TRUE(read);
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, which the byte
  // offsets below depend on.
  SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0));
  ASSERT_EQ(rgba->w, 200);
  ASSERT_EQ(rgba->h, 200);
  auto* bytes = static_cast<const Uint8*>(rgba->pixels);
  // Row 130, column 90, at 4 bytes a pixel. Rows are stepped by pitch, because a surface may pad
  // them beyond 800 bytes.
  const Color32 inFile{bytes[130 * rgba->pitch + 4 * 90], bytes[130 * rgba->pitch + 4 * 90 + 1],
                       bytes[130 * rgba->pitch + 4 * 90 + 2], 255};
  EXPECT_EQ(inFile, frame.At(90, 130));

  // The new backend is created before the old one is let go, and draws the same scene from the
  // start. The two files must then match byte for byte.
  backend = Open();
  Frame();
  ASSERT_TRUE(backend->SaveScreenshot(dir / "second.png"));
  EXPECT_EQ(ReadFile(dir / "first.png"), ReadFile(dir / "second.png"));
}

TEST_F(SdlBackendTest, AScreenshotThatCannotBeWrittenIsReported) {
  // Gives the backend a finished frame, so the missing folder is the reason the save fails.
  Frame();
  LogCapture log;
  EXPECT_FALSE(backend->SaveScreenshot(dir / "no-such-folder" / "shot.png"));
  EXPECT_EQ(log.Count("shot.png"), 1u);
}

TEST_F(SdlBackendTest, AnApplicationFrameDrawsTheEngineSceneAtTheBackendsSize) {
  Engine engine{EngineConfig{dir.Path()}, nullptr};
  // The engine takes over the backend's size as the application is built; the next line checks it
  // before any frame has run.
  Application app(engine, *backend);
  EXPECT_EQ(engine.screenSize, (Vector2{200, 200}));
  SceneObject& eye = engine.GetScene().CreateObject("camera");
  eye.AddComponent<Camera>().clearColor = kBlue.ToColor();
  app.RunFrame(backend->WaitForNextFrame());
  EXPECT_TRUE(Near(backend->CapturePixels()->At(10, 10), kBlue));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A window draws again only the boxes of what changed, over the picture it drew before: the
// result must be the very pixels a whole new frame would have, whatever moved, turned, faded,
// came or went.
TEST_F(SdlBackendTest, DrawingOnlyTheChangedBoxesGivesThePixelsOfAWholeFrame) {
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  using Renderer = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;
  // Both surfaces share one pixel format, so their pixels can be compared as plain 32-bit numbers.
  auto surface = [] { return Surface(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface); };
  Surface kept = surface(), whole = surface();
  Renderer keptRenderer(SDL_CreateSoftwareRenderer(kept.get()), SDL_DestroyRenderer);
  Renderer wholeRenderer(SDL_CreateSoftwareRenderer(whole.get()), SDL_DestroyRenderer);
  ASSERT_TRUE(keptRenderer && wholeRenderer) << SDL_GetError();
  SdlScenePainter keptPainter(keptRenderer.get(), FindFontFiles(dir.Path()));
  SdlScenePainter wholePainter(wholeRenderer.get(), FindFontFiles(dir.Path()));
  const SDL_Rect screen{0, 0, 200, 200};

  SpriteRenderer& house = AddSprite(Split(), {-0.5f, 0.3f, 0});
  SpriteRenderer& roof = AddSprite(Solid("roof", "#ff0000", 40), {0.4f, -0.4f, 0}, 1);
  SpriteRenderer& coin = AddSprite(Solid("coin", "#0000ff", 20), {0.6f, 0.6f, 0}, 2);
  // Layout comes first, as the description and the paint both read the widgets and must see the
  // same state.
  widgets.Layout(scene, {200, 200});
  // From here on, shown describes what stands on the kept surface; each round compares the next
  // state with it.
  DrawnFrame shown = DescribeFrame(scene, widgets, {200, 200}, &keptPainter);
  keptPainter.Paint(scene, widgets, {200, 200}, 0.0);
  // A renderer may queue its drawing, so the surface is only read after presenting.
  SDL_RenderPresent(keptRenderer.get());

  std::vector<SDL_Rect> provisional;
  // The changes build on one another, and none is undone. The coin moves from (160, 40) to (110,
  // 80), so both places need repainting. The turned house then reaches to about column 113, over
  // the coin's columns 100 to 119, so the coin must be redrawn with it. The faded roof must be
  // drawn over a restored background: over its own old opaque red it would not look faded.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"a coin flies", [&] { coin.Object().SetPosition({0.1f, 0.2f, 0}); }},
      {"a house grows and turns", [&] {
         house.Object().SetLocalScale({1.07f, 1.07f, 1});
         house.Object().SetRotation(Quaternion::Euler(0, 0, 12));
       }},
      {"a roof fades", [&] { roof.color.a = 0.4f; }},
      {"the coin goes", [&] { coin.SetEnabled(false); }},
      {"the coin comes back elsewhere", [&] {
         coin.SetEnabled(true);
         coin.Object().SetPosition({-0.7f, -0.7f, 0});
       }},
  };
  for (const auto& [what, apply] : changes) {
    SCOPED_TRACE(what);
    apply();
    widgets.Layout(scene, {200, 200});
    DrawnFrame next = DescribeFrame(scene, widgets, {200, 200}, &keptPainter);
    std::vector<SDL_Rect> boxes = DamageBetween(shown, next, screen);
    ASSERT_FALSE(boxes.empty());
    // As the window does: what was drawn provisionally (a picture scaled while its size was new)
    // is drawn again, finished.
    boxes.insert(boxes.end(), provisional.begin(), provisional.end());
    MergeOverlappingBoxes(boxes);
    EXPECT_FALSE(boxes.size() == 1 && SDL_RectEquals(&boxes[0], &screen)) << "a small change draws a part";
    keptPainter.Paint(scene, widgets, {200, 200}, 0.0, boxes);
    // Boxes painted provisionally are carried into the next round, where they are painted again
    // even if nothing in them changed.
    provisional = keptPainter.LastPaintWasProvisional() ? boxes : std::vector<SDL_Rect>{};
    SDL_RenderPresent(keptRenderer.get());
    wholePainter.Paint(scene, widgets, {200, 200}, 0.0);
    SDL_RenderPresent(wholeRenderer.get());
    // Must follow each paint: compared with an older description, the next boxes would miss what
    // this round drew.
    shown = std::move(next);
    int differing = 0;
    for (int y = 0; y < 200; ++y) {
      // The pitch is in bytes and the pointer steps by 4, hence the division.
      const auto* a = static_cast<const std::uint32_t*>(kept->pixels) + y * kept->pitch / 4;
      const auto* b = static_cast<const std::uint32_t*>(whole->pixels) + y * whole->pitch / 4;
      // Counts pixels that differ in any bit, alpha included, with no tolerance.
      for (int x = 0; x < 200; ++x) differing += a[x] != b[x];
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace platform
