/*
 * Builds small widget trees in a scene, draws them offscreen and judges the result by its pixels.
 * A test sets up images or texts under one canvas through the fixture's helpers, then Frame lays
 * them out, renders them and reads the picture back. Shapes are checked by probing single pixels
 * with Near, while text, whose exact glyphs depend on the font found, is checked by the count,
 * mean and bounds that Find gathers. Widget positions count from the parent's centre with y up,
 * but pixels count from the top left with y down.
 */
#include "platform/sdl/sdl_widget_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "platform/scene/scene.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kBlack{0, 0, 0, 255};

bool Near(Color32 a, Color32 b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Widgets on a 200 × 200 offscreen window over a black world; one canvas unit is one pixel.
class SdlWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "Sprites");
    SdlOptions options;
    options.offscreen = true;
    options.width = 200;
    options.height = 200;
    std::string error;
    backend = SdlBackend::Create(options, resources, error);
    ASSERT_TRUE(backend) << error;
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // The reference size equals the window size and the size Frame passes to Layout; if one of the
    // three changes, the pixel positions in the tests no longer hold.
    canvas->AddComponent<CanvasScaler>().referenceResolution = {200, 200};
  }

  SceneObject& Widget(SceneObject& parent, Vector2 position, Vector2 size) {
    SceneObject& o = scene.CreateObject("w", &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }
  Image& AddImage(Vector2 position, Vector2 size, Color color = Color::White()) {
    auto& image = Widget(*canvas, position, size).AddComponent<Image>();
    image.color = color;
    return image;
  }
  Text& AddText(const char* words, Vector2 size, float fontSize) {
    auto& text = Widget(*canvas, {0, 0}, size).AddComponent<Text>();
    text.text = words;
    text.color = kRed.ToColor();
    text.fontSize = fontSize;
    return text;
  }
  SpriteRef Svg(const std::string& name, int width, int height, const std::string& body) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Load reads it.
    std::ofstream(dir / "Sprites" / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height << "\">" << body
        << "</svg>";
    return sprites.Load("Sprites/" + name);
  }
  // The search starts from a folder that should not exist, so a font it finds must be installed
  // elsewhere on the machine. The text tests skip themselves when there is none.
  static bool HasFont() { return !FindFontFiles("/nonexistent").regular.empty(); }

  PixelImage Frame() {
    ui.Layout(scene, {200, 200});
    backend->Render(scene, ui);
    auto image = backend->CapturePixels();
    EXPECT_TRUE(image);
    return image ? *image : PixelImage{};
  }

  // Mean position and bounds of the pixels that match.
  struct Spread {
    int count = 0;
    double meanX = 0, meanY = 0;
    // Bounds start outside the 200-pixel window, the minima too high and the maxima too low, so
    // the first match replaces them. With no match they stay that way and the means stay 0.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  };
  static Spread Find(const PixelImage& image, const std::function<bool(Color32)>& match) {
    Spread s;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (!match(image.At(x, y))) continue;
        ++s.count;
        s.meanX += x;
        s.meanY += y;
        s.minX = std::min(s.minX, x);
        s.maxX = std::max(s.maxX, x);
        s.minY = std::min(s.minY, y);
        s.maxY = std::max(s.maxY, y);
      }
    }
    if (s.count) {
      s.meanX /= s.count;
      s.meanY /= s.count;
    }
    return s;
  }
  // Lets in blended letter edges: over black, red at half strength is about 128 and still counts.
  static bool Reddish(Color32 p) { return p.r > 120 && p.g < 80 && p.b < 80; }

  testing_support::TempDir dir;
  // The order matters: resources needs the path of dir, sprites needs resources, and the backend,
  // which was given resources, comes after them so that it is destroyed before them.
  Resources resources{dir.Path()};
  SpriteLibrary sprites{resources};
  Scene scene;
  UISystem ui;
  std::unique_ptr<SdlBackend> backend;
  SceneObject* canvas = nullptr;
};

// A 100 × 100 filled image in the middle (50..150 both ways); which quarters show red.
struct FillCase {
  const char* what;
  FillMethod method;
  // Read according to the method: horizontal 0 is left and 1 right, vertical 0 is bottom and 1
  // top, and for the pie 0 is bottom and 2 top.
  int origin;
  float amount;
  bool topLeft, topRight, bottomLeft, bottomRight;
};

class FillTest : public SdlWidgetTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, OnlyTheFilledPartIsDrawn) {
  const FillCase& c = GetParam();
  Image& image = AddImage({0, 0}, {100, 100}, kRed.ToColor());
  image.sprite = Svg("red", 20, 20, R"(<rect width="20" height="20" fill="#ffffff"/>)");
  image.type = ImageType::Filled;
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.SetFillAmount(c.amount);
  PixelImage p = Frame();
  // The probes lie 30 pixels off the centre lines at 100, well clear of the cut edges. Filling
  // three quarters clockwise from the top passes top right, bottom right and bottom left, and
  // leaves top left black.
  EXPECT_EQ(Near(p.At(70, 70), kRed), c.topLeft) << c.what;
  EXPECT_EQ(Near(p.At(130, 70), kRed), c.topRight) << c.what;
  EXPECT_EQ(Near(p.At(70, 130), kRed), c.bottomLeft) << c.what;
  EXPECT_EQ(Near(p.At(130, 130), kRed), c.bottomRight) << c.what;
  EXPECT_TRUE(Near(p.At(20, 20), kBlack)) << "nothing outside the image";
}

INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(FillCase{"full", FillMethod::Horizontal, 0, 1.0f, true, true, true, true},
                      FillCase{"empty", FillMethod::Horizontal, 0, 0.0f, false, false, false, false},
                      FillCase{"horizontal from the left", FillMethod::Horizontal, 0, 0.5f, true, false, true, false},
                      FillCase{"horizontal from the right", FillMethod::Horizontal, 1, 0.5f, false, true, false, true},
                      FillCase{"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, false, false, true, true},
                      FillCase{"vertical from the top", FillMethod::Vertical, 1, 0.5f, true, true, false, false},
                      FillCase{"pie from the top, a quarter clockwise", FillMethod::Radial360, 2, 0.25f, false, true, false, false},
                      FillCase{"pie from the bottom, half clockwise", FillMethod::Radial360, 0, 0.5f, true, false, true, false},
                      FillCase{"pie three quarters", FillMethod::Radial360, 2, 0.75f, false, true, true, true}),
    [](const auto& param) {
      std::string name = param.param.what;
      // GoogleTest does not accept spaces or commas in a test name, so "pie three quarters"
      // becomes "pie_three_quarters". The cast is needed because isalnum is undefined for negative
      // char values.
      for (char& ch : name) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// A plain TEST_F has no parameter for GetParam to return, so the fields are set by hand. No sprite
// is set either, so a plain coloured rectangle must be cut as well.
TEST_F(FillTest, APieCountingBackwardsFillsTheOtherSide) {
  Image& image = AddImage({0, 0}, {100, 100}, kRed.ToColor());
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = 2;
  image.fillClockwise = false;
  image.SetFillAmount(0.25f);
  PixelImage p = Frame();
  EXPECT_TRUE(Near(p.At(70, 70), kRed));
  EXPECT_FALSE(Near(p.At(130, 70), kRed));
}

TEST_F(SdlWidgetTest, ASlicedPanelKeepsItsBorderWidthWhereAStretchedOneWidensIt) {
  // 30 × 30: a 10-pixel red frame round a blue middle.
  SpriteRef frame = Svg("frame", 30, 30, R"(<rect width="30" height="30" fill="#ff0000"/><rect x="10" y="10" width="10" height="10" fill="#0000ff"/>)");
  Image& sliced = AddImage({0, 50}, {160, 60});  // x 20..180, y 20..80
  sliced.sprite = frame;
  sliced.type = ImageType::Sliced;
  sliced.border = {10, 10, 10, 10};
  Image& stretched = AddImage({0, -50}, {160, 60});  // y 120..180
  stretched.sprite = frame;
  PixelImage p = Frame();
  EXPECT_TRUE(Near(p.At(25, 50), kRed, 30)) << "left border";
  EXPECT_TRUE(Near(p.At(40, 50), kBlue, 30)) << "the middle starts after 10 pixels";
  EXPECT_TRUE(Near(p.At(100, 50), kBlue, 30));
  EXPECT_TRUE(Near(p.At(160, 50), kBlue, 30));
  EXPECT_TRUE(Near(p.At(175, 50), kRed, 30)) << "right border";
  EXPECT_TRUE(Near(p.At(100, 25), kRed, 30)) << "top border";
  EXPECT_TRUE(Near(p.At(100, 75), kRed, 30)) << "bottom border";
  // The 30-pixel picture is stretched to 160, so its 10-pixel border grows to about 53 and reaches
  // x 73. Pixel 40 is therefore red here but blue in the sliced panel.
  EXPECT_TRUE(Near(p.At(40, 150), kRed, 30)) << "stretched, the border is a third of the width";

  // Drawn at the same size again, the panel is put together once and copied whole: same pixels.
  Frame();
  PixelImage again = Frame();
  for (auto [x, y] : {std::pair{25, 50}, {40, 50}, {100, 50}, {175, 50}, {100, 25}, {100, 75}, {21, 21}, {178, 78}}) {
    EXPECT_TRUE(Near(again.At(x, y), p.At(x, y), 2)) << x << "," << y;
  }
  // Tinted and faded like any image.
  sliced.color = {1, 1, 1, 0.5f};
  PixelImage faded = Frame();
  EXPECT_TRUE(Near(faded.At(100, 50), Color32{0, 0, 128, 255}, 6));
}

TEST_F(SdlWidgetTest, GroupOpacityFadesEverythingBelow) {
  SceneObject& group = Widget(*canvas, {0, 0}, {200, 200});
  // The child keeps its own opaque white, so the grey of about 128 over black can come only from
  // the group.
  group.AddComponent<CanvasGroup>().alpha = 0.5f;
  Widget(group, {0, 0}, {100, 100}).AddComponent<Image>().color = Color::White();
  PixelImage p = Frame();
  Color32 mid = p.At(100, 100);
  EXPECT_NEAR(mid.r, 128, 3);
  EXPECT_NEAR(mid.g, 128, 3);
}

TEST_F(SdlWidgetTest, ScrollListItemsAreClippedToTheViewport) {
  SceneObject& view = Widget(*canvas, {0, 0}, {100, 50});  // y 75..125
  view.AddComponent<ScrollRect>();
  // The item is 150 high and covers rows 25..175, so rows 60 and 140 lie inside it but outside the
  // viewport. No mask is added: the ScrollRect alone must clip.
  SceneObject& item = Widget(view, {0, 0}, {100, 150});
  item.AddComponent<Image>().color = kRed.ToColor();
  PixelImage p = Frame();
  EXPECT_TRUE(Near(p.At(100, 100), kRed));
  EXPECT_TRUE(Near(p.At(100, 60), kBlack)) << "the item runs past the viewport and is cut there";
  EXPECT_TRUE(Near(p.At(100, 140), kBlack));
}

TEST_F(SdlWidgetTest, WidgetsDrawOverTheWorld) {
  AddImage({0, 0}, {50, 50}, kBlue.ToColor());
  PixelImage p = Frame();
  EXPECT_TRUE(Near(p.At(100, 100), kBlue));
}

// Text "HI" in a 180 × 180 box in the middle: where its pixels land for each alignment.
struct AlignCase {
  TextAnchor anchor;
  int column;  // 0 left third, 1 middle, 2 right third
  int row;
};

class TextAlignTest : public SdlWidgetTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, TextSitsWhereItsAlignmentSays) {
  if (!HasFont()) GTEST_SKIP() << "no font installed";
  AlignCase c = GetParam();
  Text& text = AddText("HI", {180, 180}, 30);
  text.alignment = c.anchor;
  Spread s = Find(Frame(), Reddish);
  // Stops here if hardly any text was drawn. An empty result has means of 0 and untouched bounds,
  // which would pass every check below for the upper left case.
  ASSERT_GT(s.count, 20);
  // Dividing by a third of the window, about 66.7, and cutting the fraction gives the column: a
  // mean of 150 gives 2.25, so column 2.
  EXPECT_EQ(static_cast<int>(s.meanX / (200.0 / 3)), c.column);
  EXPECT_EQ(static_cast<int>(s.meanY / (200.0 / 3)), c.row);
  EXPECT_GE(s.minX, 10);
  EXPECT_LE(s.maxX, 190);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{TextAnchor::LowerRight, 2, 2}, AlignCase{TextAnchor::UpperRight, 2, 0},
                                           AlignCase{TextAnchor::LowerLeft, 0, 2}));

TEST_F(SdlWidgetTest, LongTextWrapsInsideItsWidth) {
  if (!HasFont()) GTEST_SKIP() << "no font installed";
  Text& text = AddText("one two three four five six", {100, 180}, 20);
  Spread s = Find(Frame(), Reddish);
  ASSERT_GT(s.count, 20);
  // The 100-wide box in the middle of the window covers x 50..150.
  EXPECT_GE(s.minX, 50);
  EXPECT_LE(s.maxX, 150);
  EXPECT_GT(s.maxY - s.minY, 40) << "more than one line";
  (void)text;
}

TEST_F(SdlWidgetTest, BestFitShrinksTextUntilItFits) {
  if (!HasFont()) GTEST_SKIP() << "no font installed";
  Text& text = AddText("a title far too long for its box", {120, 30}, 40);
  text.bestFit = true;
  // Without wrapping the text cannot move onto more lines, so only a smaller size brings it into
  // the box, which covers x 40..160 and y 85..115.
  text.wrap = false;
  Spread s = Find(Frame(), Reddish);
  ASSERT_GT(s.count, 10);
  EXPECT_GE(s.minX, 40);
  EXPECT_LE(s.maxX, 160);
  EXPECT_GE(s.minY, 85);
  EXPECT_LE(s.maxY, 115);
}

TEST_F(SdlWidgetTest, ColourTagsKeepTheirColourInsideWidgets) {
  if (!HasFont()) GTEST_SKIP() << "no font installed";
  AddText("<color=#0000FF>BLUE</color> RED", {200, 60}, 30);
  PixelImage p = Frame();
  Spread blue = Find(p, [](Color32 c) { return c.b > 120 && c.r < 80; });
  Spread red = Find(p, Reddish);
  ASSERT_GT(blue.count, 20);
  ASSERT_GT(red.count, 20);
  EXPECT_LT(blue.meanX, red.meanX);
}

TEST_F(SdlWidgetTest, AnOutlineDrawsADarkRimAroundTheLetters) {
  if (!HasFont()) GTEST_SKIP() << "no font installed";
  // The white background keeps the black world out of the dark count, and the red letter fails the
  // test on its red channel, so without an outline the count is exactly 0.
  AddImage({0, 0}, {200, 200}, Color::White());
  Text& text = AddText("O", {200, 200}, 60);
  auto dark = [](Color32 c) { return c.r < 60 && c.g < 60 && c.b < 60; };
  int without = Find(Frame(), dark).count;
  text.outline = true;
  text.outlineColor = Color::Black();
  int with = Find(Frame(), dark).count;
  EXPECT_EQ(without, 0);
  EXPECT_GT(with, 50);
}

}  // namespace
}  // namespace platform
