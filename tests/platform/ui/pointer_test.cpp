/*
 * Plays taps, slides and drags through a headless backend and checks how buttons, toggles and a
 * scroll list react. Tests build widgets with the fixture's Make helpers, run a frame to settle
 * them, send pointer input and then read click counters, tints, toggle states or scroll offsets.
 * Widget positions count upwards from their anchor, while pointer points count downwards from the
 * top of the screen. A button placed at {0, 400} from the centre is therefore pressed at y 960 -
 * 400 = 560.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/vertical_layout_group.h"
#include "widget_fixture.h"

using platform::Vector2;

namespace {

// The middle of the fixture's default 1080 x 1920 screen, where a widget anchored at {0.5, 0.5}
// with position {0, 0} has its centre.
constexpr Vector2 kCentre{540, 960};

class PointerTest : public WidgetFixture {};

// Among overlapping siblings of one canvas, the one created later takes the press.
TEST_F(PointerTest, TheTopmostOfOverlappingWidgetsGetsTheClick) {
  auto& canvas = MakeCanvas();
  int below = 0, above = 0;
  // Below spans x 340 to 740 and Above spans 440 to 840, so x 700 lies in both and x 380 in Below
  // alone.
  MakeButton(canvas, "Below", {0, 0}, {400, 400}, below);
  MakeButton(canvas, "Above", {100, 0}, {400, 400}, above);
  Frame();
  Tap({700, 960});  // both
  Tap({380, 960});  // only the lower one
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);
}

// The sort order outranks the creation order: the overlay is made first, which would put it
// underneath, but its 10 beats the HUD's 0.
TEST_F(PointerTest, AHigherCanvasIsTriedFirstWhateverItsCreationOrder) {
  auto& overlay = MakeCanvas(10, "Overlay");
  auto& hud = MakeCanvas(0, "Hud");
  int hudClicks = 0, overlayClicks = 0;
  MakeButton(hud, "Hud", {0, 0}, {400, 400}, hudClicks);
  MakeButton(overlay, "Panel", {0, 0}, {400, 400}, overlayClicks);
  Frame();
  Tap(kCentre);
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(hudClicks, 0);
}

// A click needs the press and the release on the same button. The last press ends on the button
// but began on the other one, so it must not count either.
TEST_F(PointerTest, APressReleasedOffTheWidgetClicksNothing) {
  auto& canvas = MakeCanvas();
  int clicks = 0, other = 0;
  MakeButton(canvas, "Button", {0, 0}, {200, 200}, clicks);
  MakeButton(canvas, "Other", {0, 400}, {200, 200}, other);
  Frame();
  // Button covers y 860 to 1060 and Other covers 460 to 660, so the two points hit different
  // buttons.
  Press(kCentre, {540, 560});  // released over the other button
  Press(kCentre, {10, 10});    // released over nothing
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(other, 0);
  Press({540, 560}, kCentre);  // began elsewhere
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, ALabelOverAButtonPassesThePressToTheButton) {
  auto& canvas = MakeCanvas();
  int clicks = 0;
  auto& button = MakeButton(canvas, "Button", {0, 0}, {300, 100}, clicks);
  // Images catch the pointer; the child belongs to the button, so the button still gets it.
  MakeImage(button.Object(), "Icon", {0.5f, 0.5f}, {0, 0}, {50, 50});
  Frame();
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ANonInteractableButtonSwallowsThePressAndTintsDisabled) {
  auto& canvas = MakeCanvas();
  int back = 0, clicks = 0;
  // Fills the whole screen, so a press that leaked through the disabled button would show up in
  // `back`.
  MakeButton(canvas, "Backdrop", {0, 0}, {1080, 1920}, back);
  auto& button = MakeButton(canvas, "Button", {0, 0}, {200, 200}, clicks);
  button.SetInteractable(false);
  Frame();
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(back, 0);
  EXPECT_EQ(button.Object().GetComponent<platform::Image>()->Tint(), button.colors.disabled);
  // Enabling the button again must restore clicks, which shows that the earlier silence came from
  // the flag and not from the layout.
  button.SetInteractable(true);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, APressedButtonShowsThePressedTintUntilReleased) {
  auto& canvas = MakeCanvas();
  int clicks = 0;
  auto& button = MakeButton(canvas, "Button", {0, 0}, {200, 200}, clicks);
  auto* image = button.Object().GetComponent<platform::Image>();
  Frame();
  // Tap would press and release in one go. The steps are separate here because the tint has to be
  // read while the pointer is still down.
  backend.PointerDown(kCentre);
  Frame();
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(image->Tint(), button.colors.pressed);
  backend.PointerUp(kCentre);
  Frame();
  EXPECT_EQ(image->Tint(), button.colors.normal);
}

// Where a press begins decides whether the interface owns it. Ownership then lasts through the
// release frame, even if the pointer slides onto empty screen, and a press that begins on empty
// screen is not owned.
TEST_F(PointerTest, APressOnAnyWidgetIsConsumedUntilItsRelease) {
  auto& canvas = MakeCanvas();
  MakeImage(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {200, 200});  // no button: still the interface
  Frame();
  EXPECT_TRUE(UI().IsPointerOverUI(kCentre));
  EXPECT_FALSE(UI().IsPointerOverUI({10, 10}));

  backend.PointerDown(kCentre);
  Frame();
  EXPECT_TRUE(UI().PointerConsumed());
  backend.PointerMove({10, 10});  // slid off: still the interface's press
  Frame();
  EXPECT_TRUE(UI().PointerConsumed());
  backend.PointerUp({10, 10});
  Frame();
  EXPECT_TRUE(UI().PointerConsumed());  // the release frame belongs to the press
  Frame();
  EXPECT_FALSE(UI().PointerConsumed());

  backend.PointerDown({10, 10});
  Frame();
  EXPECT_FALSE(UI().PointerConsumed());
}

// The widgets stacked on the target were created later and would win the hit, so each must be
// skipped for its own reason before the target can be returned.
TEST_F(PointerTest, HitTestsSkipWhatDoesNotCatchThePointer) {
  auto& canvas = MakeCanvas();
  auto& target = MakeImage(canvas, "Target", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto& noRaycast = MakeImage(canvas, "NoRaycast", {0.5f, 0.5f}, {0, 0}, {400, 400});
  noRaycast.GetComponent<platform::Image>()->raycastTarget = false;
  auto& passGroup = MakeRect(canvas, "PassThrough", {0.5f, 0.5f}, {0, 0}, {400, 400});
  // The flag sits on the group, but it is the child image inside that has to be skipped, so it
  // must reach descendants.
  passGroup.AddComponent<platform::CanvasGroup>().blocksRaycasts = false;
  MakeImage(passGroup, "Inside", {0.5f, 0.5f}, {0, 0}, {400, 400});
  MakeImage(canvas, "Inactive", {0.5f, 0.5f}, {0, 0}, {400, 400}).SetActive(false);
  auto& disabled = MakeImage(canvas, "Disabled", {0.5f, 0.5f}, {0, 0}, {400, 400});
  disabled.GetComponent<platform::Image>()->SetEnabled(false);
  // Centred on the bottom left corner of the screen, so the part in view is x 0 to 50 and y 1870
  // to 1920, which holds the point {5, 1915}.
  auto& invisible = MakeImage(canvas, "Invisible", {0, 0}, {0, 0}, {100, 100});
  invisible.GetComponent<platform::Image>()->color = platform::Color::Clear();
  Frame();
  EXPECT_EQ(UI().Raycast(kCentre), target.GetComponent<platform::Image>());
  // A transparent graphic still catches the pointer (click catchers).
  EXPECT_EQ(UI().Raycast({5, 1915}), invisible.GetComponent<platform::Image>());
  // The target ends at y 960 + 200 = 1160, so 1200 is empty and the result is null.
  EXPECT_EQ(UI().Raycast({540, 1200}), nullptr);
}

TEST_F(PointerTest, AGroupThatIsNotInteractableDisablesTheButtonsBelow) {
  auto& canvas = MakeCanvas();
  auto& panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto& group = panel.AddComponent<platform::CanvasGroup>();
  int clicks = 0;
  auto& button = MakeButton(panel, "Button", {0, 0}, {200, 200}, clicks);
  // The button's own flag stays untouched. IsInteractable gives the combined state, which a group
  // above can turn off.
  group.interactable = false;
  Frame();
  EXPECT_FALSE(button.IsInteractable());
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AClickThatDestroysItsButtonIsSafe) {
  auto& canvas = MakeCanvas();
  int clicks = 0;
  auto& button = MakeButton(canvas, "Button", {0, 0}, {200, 200}, clicks);
  platform::SceneObject* object = &button.Object();
  // Runs while the button's click is still being delivered, so the event must cope with its owner
  // being destroyed by one of its listeners.
  button.onClick.AddListener([this, object] { Scene().Destroy(object); });
  Frame();
  Tap(kCentre);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Scene().Find("Button"), nullptr);
}

TEST_F(PointerTest, ListenersMayRemoveThemselvesWhileTheClickRuns) {
  auto& canvas = MakeCanvas();
  int clicks = 0, once = 0;
  auto& button = MakeButton(canvas, "Button", {0, 0}, {200, 200}, clicks);
  // Declared before the lambda and captured by reference, because the id is known only once
  // AddListener has returned. A copy would stay 0 and remove nothing.
  platform::UIEvent<>::Id id = 0;
  id = button.onClick.AddListener([&] {
    ++once;
    button.onClick.RemoveListener(id);
  });
  Frame();
  Tap(kCentre);
  Tap(kCentre);
  // The removal during the first click must not make the event skip the counting listener, so both
  // taps are counted.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(once, 1);
}

// Adds tabs that log their changes in order into one string, so a test can check both who changed
// and who changed first.
class ToggleTest : public WidgetFixture {
 protected:
  // Builds a tab whose centre is `x` units from the parent's middle. The listener keeps the `name`
  // pointer itself, so the text must outlive the toggle, as a string literal does.
  platform::Toggle& MakeTab(platform::SceneObject& parent, const char* name, float x) {
    auto& o = MakeImage(parent, name, {0.5f, 0.5f}, {x, 0}, {200, 100});
    auto& t = o.AddComponent<platform::Toggle>();
    auto& check = MakeRect(o, "Check", {0.5f, 0.5f}, {0, 0}, {10, 10});
    t.graphic = check.Ref();
    t.onValueChanged.AddListener([this, name](bool on) { changes += std::string(name) + (on ? "+" : "-") + " "; });
    return t;
  }
  std::string changes;
};

TEST_F(ToggleTest, AToggleFlipsOnEachClickAndShowsItsGraphic) {
  auto& canvas = MakeCanvas();
  auto& t = MakeTab(canvas, "T", 0);
  Frame();
  Tap(kCentre);
  EXPECT_TRUE(t.IsOn());
  EXPECT_TRUE(t.graphic.Get()->ActiveSelf());
  Tap(kCentre);
  EXPECT_FALSE(t.IsOn());
  EXPECT_FALSE(t.graphic.Get()->ActiveSelf());
  // One entry per change: the first tap turns the toggle on, the second turns it off.
  EXPECT_EQ(changes, "T+ T- ");
}

TEST_F(ToggleTest, TabsInAGroupKeepExactlyOneOn) {
  auto& canvas = MakeCanvas();
  auto& tabs = MakeRect(canvas, "Tabs", {0.5f, 0.5f}, {0, 0}, {1080, 100});
  auto& group = tabs.AddComponent<platform::ToggleGroup>();
  auto& a = MakeTab(tabs, "A", -300);
  auto& b = MakeTab(tabs, "B", 0);
  auto& c = MakeTab(tabs, "C", 300);
  for (auto* t : {&a, &b, &c}) t->SetGroup(&group);
  // Gives the group a tab that is on. The log is cleared afterwards so that it holds only what the
  // taps cause.
  a.SetIsOn(true);
  Frame();
  changes.clear();

  Tap({540, 960});  // B
  EXPECT_EQ(group.ActiveToggle(), &b);
  EXPECT_FALSE(a.IsOn());
  // The old tab reports off before the new one reports on, so a listener does not hear of two
  // active tabs.
  EXPECT_EQ(changes, "A- B+ ");
  changes.clear();
  Tap({540, 960});  // B again: a group that needs one keeps it on
  EXPECT_TRUE(b.IsOn());
  EXPECT_EQ(changes, "");
  Tap({840, 960});
  EXPECT_EQ(group.ActiveToggle(), &c);
  EXPECT_FALSE(b.IsOn());
  EXPECT_FALSE(b.graphic.Get()->ActiveSelf());

  // With switching off allowed, a tap on the active tab leaves the group with none, and
  // ActiveToggle returns null.
  group.allowSwitchOff = true;
  Tap({840, 960});
  EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(ToggleTest, ADestroyedToggleLeavesItsGroup) {
  auto& canvas = MakeCanvas();
  auto& group = canvas.AddComponent<platform::ToggleGroup>();
  auto& a = MakeTab(canvas, "A", -300);
  auto& b = MakeTab(canvas, "B", 0);
  a.SetGroup(&group);
  b.SetGroup(&group);
  // The group must drop the destroyed toggle from its list, and switching on B afterwards must
  // work without it.
  Scene().Destroy(&a.Object());
  Frame();
  ASSERT_EQ(group.Toggles().size(), 1u);
  b.SetIsOn(true);
  EXPECT_EQ(group.ActiveToggle(), &b);
}

// A list of 30 items of 100 units in a 500-unit viewport at the screen's centre (one pixel per unit).
class ScrollTest : public WidgetFixture {
 protected:
  void SetUp() override {
    auto& canvas = MakeCanvas();
    auto& view = MakeImage(canvas, "List", {0.5f, 0.5f}, {0, 0}, {600, 500});
    scroll = &view.AddComponent<platform::ScrollRect>();
    // Hangs from the top edge of the viewport with no height of its own. The layout group gives it
    // 30 * 100 = 3000 units.
    auto& content = MakeRect(view, "Content", {0.5f, 1}, {0, 0}, {600, 0});
    content.GetComponent<platform::RectTransform>()->pivot = {0.5f, 1};
    content.AddComponent<platform::VerticalLayoutGroup>();
    scroll->content = content.Ref();
    for (int i = 0; i < 30; ++i) {
      std::string name = "Item" + std::to_string(i);
      auto& item = MakeImage(content, name.c_str(), {0.5f, 0.5f}, {0, 0}, {600, 100});
      auto& b = item.AddComponent<platform::Button>();
      // `i` is captured by value, so each button records its own index and not the loop's last
      // one.
      b.onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    // Lays out the items, so the tests start with the content's real height and limits.
    Frame();
  }
  platform::ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollTest, ContentSizeAndLimits) {
  // The content's 3000 units less the viewport's 500 leave 2500 to scroll. The normalized position
  // runs the other way, from 1 at the top to 0 at the end.
  EXPECT_FLOAT_EQ(scroll->MaxOffset().y, 2500);
  EXPECT_FLOAT_EQ(scroll->Offset().y, 0);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(scroll->Offset().y, 2500);
}

TEST_F(ScrollTest, ADragScrollsTheListAndClicksNothing) {
  Vector2 start{540, 1100};
  Drag(start, {0, -300}, 10);
  EXPECT_TRUE(clicked.empty());
  EXPECT_GT(scroll->Offset().y, 299.0f);
  // A tap still clicks the item under the finger.
  scroll->StopMovement();
  float offset = scroll->Offset().y;
  Tap({540, 760});
  ASSERT_EQ(clicked.size(), 1u);
  // The viewport starts at y 710, so the tap is 50 units into it. An offset of 320 gives (320 +
  // 50) / 100, which is item 3.
  EXPECT_EQ(clicked[0], static_cast<int>((offset + 50) / 100));
}

TEST_F(ScrollTest, ASmallWobbleIsStillATap) {
  backend.PointerDown({540, 760});
  Frame();
  // A move of 5 and 6 pixels, less than 8 in all, must not start a drag. Its end is still inside
  // item 0, which covers y 710 to 810.
  backend.PointerMove({545, 766});
  Frame();
  backend.PointerUp({545, 766});
  Frame();
  EXPECT_EQ(clicked, (std::vector<int>{0}));
  EXPECT_FLOAT_EQ(scroll->Offset().y, 0);
}

TEST_F(ScrollTest, AFlingKeepsMovingThenSlowsToAStop) {
  // Moves 60 units a frame, or 3600 a second, so the list has speed left at the release.
  Drag({540, 1150}, {0, -300}, 5);
  float released = scroll->Offset().y;
  float releaseSpeed = scroll->Velocity().y;
  EXPECT_GT(releaseSpeed, 0.0f);
  Frames(10);
  EXPECT_GT(scroll->Offset().y, released);
  EXPECT_GT(scroll->Velocity().y, 0.0f);
  EXPECT_LT(scroll->Velocity().y, releaseSpeed);
  // Ten seconds of frames. The exact comparison with 0 needs the speed to be cut off at the end,
  // not just to become very small.
  Frames(600);
  EXPECT_EQ(scroll->Velocity().y, 0.0f);
  float stopped = scroll->Offset().y;
  Frames(5);
  EXPECT_FLOAT_EQ(scroll->Offset().y, stopped);
}

TEST_F(ScrollTest, WithoutInertiaTheListStopsWithTheFinger) {
  scroll->inertia = false;
  Drag({540, 1150}, {0, -300}, 5);
  float released = scroll->Offset().y;
  Frames(10);
  EXPECT_FLOAT_EQ(scroll->Offset().y, released);
}

TEST_F(ScrollTest, TheContentNeverLeavesTheViewport) {
  Drag({540, 760}, {0, 400}, 5);  // pulling down at the top
  EXPECT_FLOAT_EQ(scroll->Offset().y, 0);
  // Twelve drags of 380 units make 4560, well past the limit of 2500, so the offset must be held
  // there.
  for (int i = 0; i < 12; ++i) Drag({540, 1150}, {0, -380}, 3);  // flings towards the end
  Frames(300);
  EXPECT_FLOAT_EQ(scroll->Offset().y, 2500);
  EXPECT_EQ(scroll->Velocity().y, 0.0f);
}

TEST_F(ScrollTest, ShrinkingContentPullsTheOffsetBackInBounds) {
  scroll->SetVerticalNormalizedPosition(0);
  auto* content = scroll->content.Get();
  // Leaves five items, 500 units in all, which just fill the viewport. The offset of 2500 must
  // then fall to 0.
  for (int i = 5; i < 30; ++i) content->Child(static_cast<std::size_t>(i))->SetActive(false);
  Frames(2);
  EXPECT_FLOAT_EQ(scroll->MaxOffset().y, 0);
  EXPECT_FLOAT_EQ(scroll->Offset().y, 0);
}

TEST_F(ScrollTest, ItemsScrolledOutOfTheViewportCannotBeHit) {
  // Item 6 sits below the viewport (which ends at 1210), though inside the screen.
  auto* item6 = scroll->content.Get()->FindChild("Item6");
  // Item 6 covers y 1310 to 1410, so its centre is on the screen but outside the viewport.
  EXPECT_GT(RectOf(*item6).y, 1210.0f);
  EXPECT_EQ(UI().Raycast(RectOf(*item6).Center()), nullptr);
  Tap(RectOf(*item6).Center());
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(UI().TapProblem(*item6).empty());
}

}  // namespace
