/*
 * Checks how a frame is summed up so that the window can skip it or redraw only parts of it. A
 * fixture builds a small scene with world and canvas pieces, lays out the canvas and asks for the
 * frame's signature, an optional number that is empty when a frame cannot be skipped. The later
 * tests describe whole frames as lists of pieces and compare two of them with DamageBetween, which
 * returns the screen boxes to draw again.
 */
#include "platform/sdl/frame_signature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// A camera over a sprite and a world text, and a canvas with an image and a text: the window
// skips a frame whose signature is unchanged, so every change a player could see must change it.
class FrameSignatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& eye = scene.CreateObject("camera");
    eye.SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    // The scene owns the components. The fixture keeps plain pointers to them so that tests can
    // change one piece at a time.
    house = &scene.CreateObject("house").AddComponent<SpriteRenderer>();
    house->sprite = Picture("Sprites/house");
    label = &scene.CreateObject("label").AddComponent<TextRenderer>();
    label->text = "12 gold";
    SceneObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    // The same 200 by 200 as the screen size that the tests pass to Layout.
    canvas.AddComponent<CanvasScaler>().referenceResolution = {200, 200};
    bar = &Widget(canvas).AddComponent<Image>();
    bar->sprite = Picture("Sprites/bar");
    timer = &Widget(canvas).AddComponent<Text>();
    timer->text = "0:10";
  }
  SceneObject& Widget(SceneObject& canvas) {
    SceneObject& o = scene.CreateObject("widget", &canvas);
    auto& rt = o.AddComponent<RectTransform>();
    rt.sizeDelta = {100, 40};
    return o;
  }
  // Makes a new sprite on each call without loading a picture, so a change of picture shows up
  // through its path and file name. 100 pixels make the house one world unit wide.
  static SpriteRef Picture(const char* path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->file = std::string(path) + ".svg";
    sprite->pixelWidth = sprite->pixelHeight = 100;
    return sprite;
  }
  std::optional<std::uint64_t> Signature() {
    // Layout has to run first, so that a changed anchor or size has reached the canvas pieces
    // before the frame is summed up.
    ui.Layout(scene, {200, 200});
    return FrameSignature(scene, ui, {200, 200});
  }

  Scene scene;
  UISystem ui;
  Camera* camera = nullptr;
  SpriteRenderer* house = nullptr;
  TextRenderer* label = nullptr;
  Image* bar = nullptr;
  Text* timer = nullptr;
};

TEST_F(FrameSignatureTest, EveryVisibleChangeChangesTheSignatureAndNothingElseDoes) {
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The order of the rows matters because changes pile up. The house is switched off and the label
  // hidden only after their other changes, since a change to something already hidden would not
  // alter the picture.
  const std::vector<Change> changes{
      {"a building moves (a falling crate)", [&] { house->Object().SetPosition({0, 0.01f, 0}); }},
      {"a building turns", [&] { house->Object().SetRotation(Quaternion::Euler(0, 0, 5)); }},
      {"a building grows (a tween)", [&] { house->Object().SetLocalScale({1.1f, 1.1f, 1}); }},
      {"a sprite fades", [&] { house->color.a = 0.5f; }},
      {"a sprite changes picture", [&] { house->sprite = Picture("Sprites/house_2"); }},
      {"a sprite is mirrored", [&] { house->flipX = true; }},
      {"a sprite is switched off", [&] { house->SetEnabled(false); }},
      {"a world text changes its words", [&] { label->text = "13 gold"; }},
      {"a world text changes colour", [&] { label->color = Color{1, 0, 0, 1}; }},
      {"an object is hidden", [&] { label->Object().SetActive(false); }},
      {"the camera moves", [&] { camera->Object().SetPosition({0.5f, 0, -10}); }},
      {"the camera zooms", [&] { camera->orthographicSize = 4.0f; }},
      {"the camera clears in a colour", [&] { camera->clearColor = Color{0, 0, 1, 1}; }},
      {"a timer's text ticks", [&] { timer->text = "0:09"; }},
      {"a text's size changes", [&] { timer->fontSize = 20; }},
      {"a bar fills", [&] { bar->SetFillAmount(0.5f); }},
      {"an image changes picture", [&] { bar->sprite = Picture("Sprites/bar_full"); }},
      {"a widget fades", [&] { bar->color.a = 0.25f; }},
      {"a widget moves", [&] { bar->Object().GetComponent<RectTransform>()->anchoredPosition = {10, 0}; }},
  };
  // One after the other, each from the state the earlier ones left.
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const auto before = Signature();
    // Two empty signatures would compare equal, so the check below means something only when a
    // signature exists.
    ASSERT_TRUE(before);
    EXPECT_EQ(Signature(), before) << "the same frame twice";
    change.apply();
    EXPECT_NE(Signature(), before);
  }
}

TEST_F(FrameSignatureTest, AVisibleParticleEffectMovesWithTimeAloneSoItsFrameHasNoSignature) {
  auto& sparks = scene.CreateObject("sparks").AddComponent<ParticleEffect>();
  sparks.sprite = Picture("Sprites/spark");
  sparks.count = 3;
  // Without a signature there is nothing to match against an earlier frame, so the frame cannot be
  // skipped. Hiding the effect brings the signature back.
  EXPECT_FALSE(Signature());
  sparks.Object().SetActive(false);
  EXPECT_TRUE(Signature());
}

// SDL counts the left and top edges as inside but not the right and bottom ones: a 10 by 10 box at
// the origin holds (9, 9) but not (10, 10).
bool Covers(const std::vector<SDL_Rect>& boxes, SDL_Point p) {
  for (const SDL_Rect& box : boxes) {
    if (SDL_PointInRect(&p, &box)) return true;
  }
  return false;
}

// The window draws again only the boxes of pieces that changed: each must hold every pixel the
// change can touch (where the piece was and where it is), and a frame with nothing changed none.
TEST_F(FrameSignatureTest, OnlyWhatChangedIsDrawnAgainWhereItWasAndWhereItIs) {
  const SDL_Rect screen{0, 0, 200, 200};
  auto frame = [&] {
    ui.Layout(scene, {200, 200});
    return DescribeFrame(scene, ui, {200, 200}, nullptr);
  };
  house->Object().SetPosition({-3, 0, 0});
  // With both texts hidden, the house and the bar are the visible pieces left, and only the house
  // moves.
  label->Object().SetActive(false);
  timer->Object().SetActive(false);
  const DrawnFrame before = frame();
  EXPECT_TRUE(DamageBetween(before, frame(), screen).empty()) << "nothing changed";

  house->Object().SetPosition({-2, 0, 0});
  const DrawnFrame moved = frame();
  const std::vector<SDL_Rect> boxes = DamageBetween(before, moved, screen);
  ASSERT_FALSE(boxes.empty());
  EXPECT_FALSE(boxes.size() == 1 && SDL_RectEquals(&boxes[0], &screen)) << "a small move is not the whole screen";
  // The house's old and new screen places (the camera shows 10 units across 200 pixels).
  for (SDL_Point p : {SDL_Point{40, 100}, SDL_Point{60, 100}, SDL_Point{35, 96}, SDL_Point{65, 104}}) {
    EXPECT_TRUE(Covers(boxes, p)) << p.x << "," << p.y;
  }
  EXPECT_FALSE(Covers(boxes, SDL_Point{190, 10}));

  // A zoom shifts everything in the world at once, so a single box for the whole screen is
  // expected instead of one for each piece.
  camera->orthographicSize = 4.0f;
  const std::vector<SDL_Rect> zoomed = DamageBetween(moved, frame(), screen);
  ASSERT_EQ(zoomed.size(), 1u);
  EXPECT_TRUE(SDL_RectEquals(&zoomed[0], &screen)) << "the view changed";
}

TEST_F(FrameSignatureTest, PiecesDrawnInAnotherOrderOrMovingWithTimeAreDrawnAgain) {
  const SDL_Rect screen{0, 0, 200, 200};
  DrawnFrame a;
  // Each piece is a number that stands for its look, its box on the screen, and a flag for pieces
  // that move with time.
  a.pieces = {{1, {0, 0, 10, 10}, false}, {2, {50, 50, 10, 10}, false}};
  DrawnFrame swapped = a;
  // The pieces themselves are unchanged, but their order decides which one covers the other, so
  // the whole screen is drawn again.
  std::swap(swapped.pieces[0], swapped.pieces[1]);
  const std::vector<SDL_Rect> whole = DamageBetween(a, swapped, screen);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_TRUE(SDL_RectEquals(&whole[0], &screen));

  DrawnFrame sparkling = a;
  sparkling.pieces.push_back({3, {100, 100, 20, 20}, true});
  // Comparing the frame with itself leaves the flag as the only reason to draw. Just the flagged
  // piece's box comes back, and the two still pieces add nothing.
  const std::vector<SDL_Rect> again = DamageBetween(sparkling, sparkling, screen);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].x, 100);
  EXPECT_EQ(again[0].w, 20);
}

}  // namespace
}  // namespace platform
