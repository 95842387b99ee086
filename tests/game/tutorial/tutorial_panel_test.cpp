// The tutorial overlay in a real widget tree: which presses reach the game, which reach a
// highlighted button, and what the panel reports for each.

#include <gtest/gtest.h>

#include "game/tutorial/tutorial_panel.h"
#include "platform/ui/widget_fixture.h"
#include "platform/ui/ui_system.h"

namespace {

// Tallies of four of the panel's events. The tests assert zero on sums such as highlight +
// fingerDown, which works because the counts only go up.
struct Heard {
  int highlight = 0, other = 0, fingerDown = 0, button = 0;
};

// Puts one HUD button on a canvas and builds the panel later, in Show, so each test picks its own
// raycast setting.
class TutorialPanelTest : public WidgetFixture {
 protected:
  TutorialPanelTest() {
    canvas = &MakeCanvas(0, "Canvas");
    // A HUD button at the bottom centre (canvas units = pixels on this 1080 x 1920 screen).
    hudButton = &MakeButton(*canvas, "CrateButton", {0, -800}, {280, 280}, clicks);
    Frame();
  }

  // Creates a panel over the whole root and hooks the counters to it. The reference belongs to an
  // object in the scene, not to the fixture. Tests may add further listeners, and the counters
  // keep working beside them.
  TutorialPanel& Show(bool raycast) {
    TutorialPanel& panel = TutorialPanel::Create(*canvas, {1080, 1920}, raycast);
    panel.OnClickHighlight.Add([this] { ++heard.highlight; });
    panel.OnClickOther.Add([this] { ++heard.other; });
    panel.OnFingerDown.Add([this] { ++heard.fingerDown; });
    panel.OnButtonClick.Add([this] { ++heard.button; });
    Frame();
    return panel;
  }

  platform::SceneObject* canvas = nullptr;
  platform::Button* hudButton = nullptr;
  int clicks = 0;
  Heard heard;
  // The button's centre on screen (y down) and the highlight around it (origin lower left).
  const platform::Vector2 buttonCentre{540, 1760};
  // The button centre is 160 units above the bottom edge (960 - 800), so the button covers x 400
  // to 680 and y 20 to 300. The hole covers x 390 to 690 and y 10 to 310, ten units more on each
  // side.
  const DataRect aroundButton{390, 10, 300, 300};
};

TEST_F(TutorialPanelTest, APressOutsideTheHolesReportsOnlyOtherEvenOverAButton) {
  TutorialPanel& panel = Show(true);
  // Measured from the bottom this hole spans 1500 to 1700, which is 220 to 420 in the y-down
  // coordinates of a tap, far from the button at 1760.
  panel.SetHighlight({100, 1500, 200, 200});
  Frame();
  Tap(buttonCentre);
  EXPECT_EQ(heard.other, 1);
  EXPECT_EQ(heard.highlight + heard.fingerDown, 0);
  EXPECT_EQ(clicks, 0) << "the dim layer keeps the press from the button";
}

TEST_F(TutorialPanelTest, APressInAHoleOverAButtonClicksItOnceThenReportsFingerDown) {
  TutorialPanel& panel = Show(true);
  std::vector<std::string> order;
  panel.OnClickHighlight.Add([&] { order.push_back("highlight"); });
  panel.OnFingerDown.Add([&] { order.push_back("finger"); });
  panel.SetHighlight(aroundButton);
  Frame();
  Tap(buttonCentre);
  EXPECT_EQ(clicks, 1);
  // The order matters as well as the counts: the highlight report has to come before the finger
  // report for the same press.
  EXPECT_EQ((std::vector<std::string>{"highlight", "finger"}), order);
  EXPECT_EQ(heard.other, 0);
}

TEST_F(TutorialPanelTest, APressInAHoleOverNothingReachesTheWorldAndReportsOnlyFingerDown) {
  TutorialPanel& panel = Show(true);
  panel.SetHighlight({100, 1500, 200, 200});
  Frame();
  // A y of 320 from the top is 1600 from the bottom, inside the hole. Press and release are split
  // by a frame so that PointerConsumed is read while the finger is still down.
  backend.PointerDown({200, 320});
  Frame();
  EXPECT_FALSE(engine.ui.PointerConsumed()) << "the hole lets the press through to the game";
  backend.PointerUp({200, 320});
  Frame();
  EXPECT_EQ(heard.fingerDown, 1);
  EXPECT_EQ(heard.highlight + heard.other, 0);
  // Outside the hole the dim layer takes the press.
  backend.PointerDown({100, 100});
  Frame();
  EXPECT_TRUE(engine.ui.PointerConsumed());
  backend.PointerUp({100, 100});
  Frame();
}

TEST_F(TutorialPanelTest, IgnoringTheHolesMakesEveryPressCountAsInside) {
  TutorialPanel& panel = Show(true);
  // No highlight is set here, so without this switch both taps would count as outside.
  panel.SetIgnoreWeirdLoop(true);
  Tap(buttonCentre);
  EXPECT_EQ(heard.highlight, 1);
  EXPECT_EQ(heard.fingerDown, 1);
  EXPECT_EQ(clicks, 1) << "the panel delivers the click the dim layer caught";
  Tap({100, 100});
  EXPECT_EQ(heard.fingerDown, 2);
  EXPECT_EQ(heard.other, 0);
}

TEST_F(TutorialPanelTest, WithoutRaycastPressesPassEverywhereButAreStillClassified) {
  Show(false);
  Tap(buttonCentre);
  // The click arrives directly because nothing catches the press. No hole was set, so the same
  // press is still reported as other.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(heard.other, 1);
}

TEST_F(TutorialPanelTest, TheButtonShowsWhereAskedAndReportsItsClick) {
  TutorialPanel& panel = Show(true);
  EXPECT_FALSE(panel.ButtonShown());
  panel.SetButtonText("GOT IT!");
  // The position is an offset from the screen centre with y up: 300 above the middle is 1260 from
  // the bottom, hence the tap at 1920 - 1260 = 660.
  panel.SetButtonSizeAndPosition({0, 300, 400, 150});
  panel.SetButtonState(true);
  Frame();
  Tap({540, 660});
  EXPECT_EQ(heard.button, 1);
  EXPECT_EQ(heard.other, 1) << "the button is not a highlight";
}

TEST_F(TutorialPanelTest, IsHighlightedIsStrictlyInside) {
  TutorialPanel& panel = Show(true);
  panel.SetHighlight({100, 100, 50, 50});
  EXPECT_TRUE(panel.IsHighlighted(120, 120));
  // Both borders are excluded: x = 100 is the left edge and x = 150 is 100 + 50, the right edge.
  EXPECT_FALSE(panel.IsHighlighted(100, 120));
  EXPECT_FALSE(panel.IsHighlighted(150, 120));
}

TEST_F(TutorialPanelTest, HolesAreReportedInScreenPixels) {
  TutorialPanel& panel = Show(true);
  panel.SetHighlight(aroundButton);
  const std::vector<DataRect> holes = panel.HolesOnScreen();
  ASSERT_EQ(holes.size(), 1u);
  // The y axis is flipped to a top-left origin: 1920 - 10 - 300 = 1610. The x value and the size
  // stay the same.
  EXPECT_EQ(holes[0], (DataRect{390, 1610, 300, 300}));
}

TEST_F(TutorialPanelTest, ANewPanelRefillsTheHolesOfTheOneBefore) {
  TutorialPanel& first = Show(true);
  first.SetHighlight({100, 100, 50, 50});
  // The dim texture is reached through the class and is shared by successive panels, so this
  // pointer is still used after the first panel's object is destroyed.
  TutorialDimTexture* dim = TutorialPanel::DimTexture();
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->Picture()->At(120, 120), 0);
  engine.GetScene().Destroy(&first.Object());
  TutorialPanel& second = Show(true);
  EXPECT_EQ(dim->Picture()->At(120, 120), TutorialDimTexture::DimAlpha);
  second.SetHighlight({500, 500, 50, 50});
  EXPECT_EQ(dim->Picture()->At(520, 520), 0);
}

}  // namespace

namespace {

// The message card keeps its margins on a root narrower than the card (a 9:20 phone's 864 units).
TEST_F(TutorialPanelTest, TheMessageCardFitsARootNarrowerThanItself) {
  // On the 864 root the card shrinks to 864 - 80 = 784. The 1080 root has room to spare, so the
  // card keeps its full 940. The cards are looked up under the panel just created, so panels from
  // earlier passes do not interfere.
  for (const auto& [rootWidth, cardWidth] : {std::pair{1080.0f, 940.0f}, std::pair{864.0f, 784.0f}}) {
    TutorialPanel& panel = TutorialPanel::Create(*canvas, {rootWidth, 1920}, true);
    for (const char* card : {"Popup", "AimPopup"}) {
      EXPECT_FLOAT_EQ(panel.Object().FindChild(card)->GetComponent<platform::RectTransform>()->sizeDelta.x, cardWidth)
          << card << " on a root " << rootWidth << " wide";
    }
  }
}

}  // namespace
