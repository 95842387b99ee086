/*
 * Checks where widgets land on screen and what ends up in the draw list. The first tests call
 * RectTransform::Place and the scale formulas directly with plain numbers. The others build a
 * widget tree under a canvas, run Frame so that layout passes from parent to child, and then read
 * rectangles with RectOf or entries from UI().DrawList(). Expected rectangles are in screen pixels
 * with y growing downwards, while anchors, pivots and positions have y growing upwards, so a
 * widget's position changes sign on its way to its rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/ui/width_fitter.h"
#include "widget_fixture.h"

using platform::RectTransform;
using platform::UIRect;
using platform::Vector2;

namespace {

// The tolerance of a hundredth of a pixel absorbs float rounding from the scale factors without
// hiding a real shift.
void ExpectRect(const UIRect& r, UIRect want) {
  EXPECT_NEAR(r.x, want.x, 0.01f);
  EXPECT_NEAR(r.y, want.y, 0.01f);
  EXPECT_NEAR(r.width, want.width, 0.01f);
  EXPECT_NEAR(r.height, want.height, 0.01f);
}

// Placement inside a 1000×500 parent at (100, 50) with one screen pixel per unit.
struct PlaceCase {
  // Also becomes the test's name, so it has to stay unique after everything but letters and digits
  // has turned into an underscore.
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  UIRect want;
};

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, AnchorsPivotPositionAndSizeGiveTheRectangle) {
  const PlaceCase& c = GetParam();
  RectTransform rt;
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.position;
  rt.sizeDelta = c.size;
  // The anchors pick an area of the parent, size is added to that area's extent, and the pivot is
  // the point that position moves. For the inset case the area is the whole 1000×500 parent, so
  // the size is 1000 − 40 by 500 − 20, centred on (600, 300), which puts the corner at (120, 60).
  auto placed = rt.Place({100, 50, 1000, 500}, {1, 1}, {1, 1});
  ExpectRect(placed.rect, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceTest,
    ::testing::Values(
        PlaceCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {500, 250, 200, 100}},
        // y up: a positive position moves the widget up the screen.
        PlaceCase{"moved up and right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {510, 230, 200, 100}},
        PlaceCase{"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100}, {100, 50, 200, 100}},
        PlaceCase{"bottom-right corner, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 100}, {900, 450, 200, 100}},
        PlaceCase{"pivot at the top edge hangs below the anchor", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 40}, {550, 60, 100, 40}},
        PlaceCase{"stretched fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 1000, 500}},
        PlaceCase{"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {120, 60, 960, 480}},
        PlaceCase{"stretched across the top as a bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {100, 50, 1000, 80}},
        PlaceCase{"negative size collapses to nothing", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-10, 50}, {600, 275, 0, 50}}),
    [](const auto& param) {
      std::string name = param.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names. The cast is needed
      // because isalnum is undefined for a negative char.
      for (char& ch : name) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(PlaceScale, ParentScaleAppliesToPositionAndSizeAndLocalScaleOnlyToSize) {
  RectTransform rt;
  rt.anchoredPosition = {100, 0};
  rt.sizeDelta = {100, 50};
  // The arguments after the parent rectangle are the parent's scale and the widget's own. The
  // offset is 100 × 0.5 = 50 px, while the width is 100 × 0.5 × 2 = 100 px.
  auto placed = rt.Place({0, 0, 1000, 1000}, {0.5f, 0.5f}, {2, 2});
  // The pivot sits 50 px right of the centre; the widget is scaled about it.
  ExpectRect(placed.rect, {500, 475, 100, 50});
  EXPECT_EQ(placed.size, (Vector2{100, 50}));
}

class ScreenSizeTest : public WidgetFixture, public ::testing::WithParamInterface<Vector2> {
 protected:
  // GetParam is static and already set when the fixture is constructed, so it can feed the first
  // base class.
  ScreenSizeTest() : WidgetFixture(GetParam()) {}
};

// The same tree at two window sizes: matched on height, everything scales by height / 1920 and the
// corners stay on their corners.
TEST_P(ScreenSizeTest, CornersStayInPlaceAndSizesFollowTheHeight) {
  Vector2 screen = GetParam();
  float k = screen.y / 1920.0f;
  auto& canvas = MakeCanvas();
  auto& topRight = MakeImage(canvas, "TopRight", {1, 1}, {-30, -30}, {180, 180});
  // With the pivot in the same corner as the anchor, the −30 offset is the gap to the screen edge.
  // The left edge is then 30 + 180 = 210 units from the right side.
  topRight.GetComponent<RectTransform>()->pivot = {1, 1};
  auto& bottomBar = MakeRect(canvas, "BottomBar", {0, 0}, {0, 0}, {0, 240});
  auto* bar = bottomBar.GetComponent<RectTransform>();
  // Spreads the anchors over the full width, so the size's x of 0 means exactly as wide as the
  // canvas.
  bar->anchorMax = {1, 0};
  bar->pivot = {0.5f, 0};
  Frame();

  EXPECT_FLOAT_EQ(canvas.GetComponent<platform::Canvas>()->ScaleFactor(), k);
  ExpectRect(RectOf(topRight), {screen.x - 210 * k, 30 * k, 180 * k, 180 * k});
  ExpectRect(RectOf(bottomBar), {0, screen.y - 240 * k, screen.x, 240 * k});
}

// The sizes share the 9:16 shape, so the canvas is 1080 units wide in each. Tests are named by
// width alone, so an added size needs a width of its own.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeTest, ::testing::Values(Vector2{1080, 1920}, Vector2{720, 1280}, Vector2{360, 640}),
                         [](const auto& param) { return std::to_string(static_cast<int>(param.param.x)); });

// A top bar laid out for 1080 units: a left block, a centred pill and a right button, each with a
// fitter. From 3:4 to 9:21 the three keep to their edges and never meet.
class WidthFitterTest : public WidgetFixture, public ::testing::WithParamInterface<Vector2> {
 protected:
  WidthFitterTest() : WidgetFixture(GetParam()) {}
  platform::SceneObject& Fitted(platform::SceneObject& parent, const char* name, Vector2 anchor, Vector2 position,
                                Vector2 size) {
    platform::SceneObject& o = MakeImage(parent, name, anchor, position, size);
    // Pivot and anchor match, so the position is measured from the edge or centre line the widget
    // keeps to, and shrinking pulls it towards that line.
    o.GetComponent<RectTransform>()->pivot = anchor;
    o.AddComponent<platform::WidthFitter>();
    return o;
  }
};

TEST_P(WidthFitterTest, ARowLaidOutForTheReferenceWidthKeepsItsGapsOnNarrowerScreens) {
  const Vector2 screen = GetParam();
  const float k = screen.y / 1920.0f;                         // screen pixels per canvas unit
  // screen.x / k is the canvas width in units. At 1080×2400, k is 1.25, the canvas is 864 units
  // wide and the factor is 864 / 1080 = 0.8. A canvas wider than 1080 units stays at 1.
  const float f = std::min(1.0f, screen.x / k / 1080.0f);     // the fitter's factor
  auto& canvas = MakeCanvas();
  auto& left = Fitted(canvas, "Left", {0, 1}, {40, -30}, {370, 140});
  auto& middle = Fitted(canvas, "Middle", {0.5f, 1}, {90, -36}, {360, 104});
  auto& right = Fitted(canvas, "Right", {1, 1}, {-40, -50}, {130, 130});
  Frames(2);  // the fitters follow the first frame's layout

  EXPECT_FLOAT_EQ(left.GetComponent<platform::WidthFitter>()->Factor(), f);
  ExpectRect(RectOf(left), {40 * f * k, 30 * f * k, 370 * f * k, 140 * f * k});
  // The pivot is the middle of the pill, so its left edge lies at the offset of 90 less half the
  // width of 360. At 1080×2400, f × k is 1 and the edge is at 540 − 90 = 450, clear of the left
  // block, which ends at 410.
  ExpectRect(RectOf(middle), {screen.x / 2 + (90 - 180) * f * k, 36 * f * k, 360 * f * k, 104 * f * k});
  ExpectRect(RectOf(right), {screen.x - 170 * f * k, 50 * f * k, 130 * f * k, 130 * f * k});
  EXPECT_LT(RectOf(left).x + RectOf(left).width, RectOf(middle).x);
  EXPECT_LT(RectOf(middle).x + RectOf(middle).width, RectOf(right).x);

  // The reference position is kept: frames later nothing has drifted.
  Frames(3);
  // A fitter that scaled its own last result would pull the offset in further every frame: at a
  // factor of 0.8, from 90 to 72 and then 57.6.
  ExpectRect(RectOf(middle), {screen.x / 2 + (90 - 180) * f * k, 36 * f * k, 360 * f * k, 104 * f * k});
}

INSTANTIATE_TEST_SUITE_P(Screens, WidthFitterTest,
                         ::testing::Values(Vector2{1440, 1920}, Vector2{1080, 1920}, Vector2{720, 1280},
                                           Vector2{1080, 2400}, Vector2{1080, 2520}, Vector2{360, 840}),
                         [](const auto& param) {
                           // Both dimensions go into the name because three of the sizes are 1080
                           // wide.
                           return std::to_string(static_cast<int>(param.param.x)) + "x" +
                                  std::to_string(static_cast<int>(param.param.y));
                         });

TEST(WidthFitterFactor, ShrinksOnlyBelowTheReferenceWidth) {
  platform::WidthFitter fitter;
  EXPECT_FLOAT_EQ(fitter.FactorFor(1440), 1.0f);
  EXPECT_FLOAT_EQ(fitter.FactorFor(1080), 1.0f);
  EXPECT_FLOAT_EQ(fitter.FactorFor(864), 0.8f);
  // A width of zero gives 1 rather than 0, so a widget is not shrunk to nothing before its canvas
  // has a size.
  EXPECT_FLOAT_EQ(fitter.FactorFor(0), 1.0f) << "no layout yet";
  // A reference width of zero also gives 1, which keeps the division by it out of play.
  fitter.referenceWidth = 0;
  EXPECT_FLOAT_EQ(fitter.FactorFor(500), 1.0f);
}

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightGeometrically) {
  platform::CanvasScaler s;
  // Both sides are half of the 1080×1920 reference, so the result is 0.5 whatever the match is.
  EXPECT_FLOAT_EQ(s.ScaleFactorFor({540, 960}), 0.5f);
  s.match = 0;
  // With match at 0 only the width counts, and the halved height is ignored.
  EXPECT_FLOAT_EQ(s.ScaleFactorFor({1080, 960}), 1.0f);
  s.match = 0.5f;
  // Width says 1, height says 0.25: the geometric middle is 0.5.
  EXPECT_FLOAT_EQ(s.ScaleFactorFor({1080, 480}), 0.5f);
  // An empty screen falls back to 1, so nothing is scaled by zero.
  EXPECT_FLOAT_EQ(s.ScaleFactorFor({0, 0}), 1.0f);
}

class LayoutTreeTest : public WidgetFixture {};

TEST_F(LayoutTreeTest, ChildrenFollowAParentThatMovesInTheSameFrame) {
  auto& canvas = MakeCanvas();
  auto& panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto& child = MakeImage(panel, "Child", {0, 1}, {0, 0}, {100, 100});
  child.GetComponent<RectTransform>()->pivot = {0, 1};
  Frame();
  // The panel is centred at (540, 960) and 400 wide and high, so its top-left corner, where the
  // child sits, is (340, 760).
  ExpectRect(RectOf(child), {340, 760, 100, 100});
  panel.GetComponent<RectTransform>()->anchoredPosition = {100, 0};
  // Runs a single layout pass instead of a frame. The child can only be right if its parent was
  // placed before it in that same pass.
  engine.ui.Layout(Scene(), {1080, 1920});
  ExpectRect(RectOf(child), {440, 760, 100, 100});
}

TEST_F(LayoutTreeTest, AScaledParentScalesItsChildrenAboutItsPivot) {
  auto& canvas = MakeCanvas();
  auto& panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  MakeImage(panel, "Child", {0.5f, 0.5f}, {100, 0}, {100, 100});
  panel.SetLocalScale({0.5f, 0.5f, 1});
  Frame();
  ExpectRect(RectOf(panel), {440, 860, 200, 200});
  // The parent's scale halves the child's offset as well as its size: the centre is at 540 + 50 =
  // 590, and half of 50 to its left is 565.
  ExpectRect(RectOf(*panel.FindChild("Child")), {565, 935, 50, 50});
}

TEST_F(LayoutTreeTest, VerticalLayoutGroupStacksActiveChildrenWithSpacingAndPadding) {
  auto& canvas = MakeCanvas();
  auto& list = MakeRect(canvas, "List", {0.5f, 1}, {0, 0}, {600, 0});
  list.GetComponent<RectTransform>()->pivot = {0.5f, 1};
  auto& group = list.AddComponent<platform::VerticalLayoutGroup>();
  group.spacing = 10;
  // The order is left, right, top, bottom, as the sums below show.
  group.padding = {20, 30, 5, 15};
  // The odd position shows that the group overrides whatever its children were set to.
  MakeImage(list, "A", {0.5f, 0.5f}, {999, 999}, {50, 100});
  // An inactive child takes up neither its height nor a spacing, so B follows A directly.
  MakeImage(list, "Hidden", {0.5f, 0.5f}, {0, 0}, {50, 500}).SetActive(false);
  MakeImage(list, "B", {0.5f, 0.5f}, {0, 0}, {50, 60});
  Frame();

  // Inner width 600 − 20 − 30; A at the top padding, B below A by its height and the spacing.
  ExpectRect(RectOf(*list.FindChild("A")), {240 + 20, 5, 550, 100});
  ExpectRect(RectOf(*list.FindChild("B")), {260, 115, 550, 60});
  // Fitted: 5 + 100 + 10 + 60 + 15.
  EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->RectSize().y, 190);
}

TEST_F(LayoutTreeTest, LayoutNowPlacesNewItemsAtOnce) {
  auto& canvas = MakeCanvas();
  auto& list = MakeRect(canvas, "List", {0.5f, 1}, {0, 0}, {600, 0});
  list.GetComponent<RectTransform>()->pivot = {0.5f, 1};
  auto& group = list.AddComponent<platform::VerticalLayoutGroup>();
  // Children keep their own widths of 50 and 70, which makes the left alignment visible.
  group.controlChildWidth = false;
  group.childAlignment = platform::HorizontalAlignment::Left;
  // Gives the empty list its place on screen first. The items come after this frame, so only
  // LayoutNow can have placed them.
  Frame();
  auto& a = MakeImage(list, "A", {0.5f, 0.5f}, {0, 0}, {50, 100});
  auto& b = MakeImage(list, "B", {0.5f, 0.5f}, {0, 0}, {70, 100});
  // Returns the height of the stacked content, 100 + 100 with no spacing or padding.
  EXPECT_FLOAT_EQ(group.LayoutNow(), 200);
  ExpectRect(RectOf(a), {240, 0, 50, 100});
  ExpectRect(RectOf(b), {240, 100, 70, 100});
}

TEST_F(LayoutTreeTest, GroupOpacityMultipliesDownTheTreeIntoTheDrawnColour) {
  auto& canvas = MakeCanvas();
  auto& outer = MakeRect(canvas, "Outer", {0.5f, 0.5f}, {0, 0}, {400, 400});
  outer.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
  auto& inner = MakeRect(outer, "Inner", {0.5f, 0.5f}, {0, 0}, {400, 400});
  inner.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
  auto& image = MakeImage(inner, "Image", {0.5f, 0.5f}, {0, 0}, {100, 100});
  image.GetComponent<platform::Image>()->color = {1, 0, 0, 0.8f};
  auto& plain = MakeImage(canvas, "Plain", {0.5f, 0.5f}, {0, 0}, {10, 10});
  Frame();

  const auto& list = UI().DrawList();
  // Only widgets with a graphic are listed; the two groups add nothing of their own. The count is
  // asserted because the entries are indexed below.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].graphic, image.GetComponent<platform::Image>());
  // The image's own alpha times both groups: 0.8 × 0.5 × 0.5 = 0.2. Red stays at 1, as opacity
  // touches alpha alone.
  EXPECT_FLOAT_EQ(list[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(list[0].color.r, 1.0f);
  EXPECT_EQ(list[1].graphic, plain.GetComponent<platform::Image>());
  EXPECT_FLOAT_EQ(list[1].color.a, 1.0f);

  // At zero the subtree draws nothing at all.
  outer.GetComponent<platform::CanvasGroup>()->alpha = 0;
  Frame();
  // The one entry left is the plain image, which lies outside both groups.
  ASSERT_EQ(UI().DrawList().size(), 1u);
}

TEST_F(LayoutTreeTest, CanvasesDrawBySortOrderAndChildrenAfterParents) {
  auto& top = MakeCanvas(5, "Top");
  // Created second but sorted lower, so it has to be drawn first, beneath the other canvas.
  auto& bottom = MakeCanvas(-1, "Bottom");
  auto& a = MakeImage(top, "A", {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& aChild = MakeImage(a, "AChild", {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& b = MakeImage(top, "B", {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& under = MakeImage(bottom, "Under", {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& hiddenText = MakeRect(top, "Empty", {0.5f, 0.5f}, {0, 0}, {10, 10});
  // The clear Text is expected to leave no entry, so this widget is missing from the order below.
  hiddenText.AddComponent<platform::Text>().color = platform::Color::Clear();
  Frame();
  std::vector<platform::SceneObject*> order;
  for (const auto& item : UI().DrawList()) order.push_back(&item.graphic->Object());
  // Within a canvas the order is depth first: A, then its child, and only then its sibling B.
  // Later entries are drawn over earlier ones.
  EXPECT_EQ(order, (std::vector<platform::SceneObject*>{&under, &a, &aChild, &b}));
}

}  // namespace
