/*
 * Builds widget trees from JSON templates and checks that the components end up with the values
 * the keys ask for. Templates go through the engine's instantiation into the fixture's scene, and
 * the tests then read components by object path. Two tests go further and run frames, so that the
 * loaded widgets are laid out, tapped or resized as well. Unknown names and paths must leave
 * defaults in place and be reported in the log with the template's path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/vertical_layout_group.h"
#include "widget_fixture.h"

namespace platform {
namespace {

using nlohmann::json;

// Adds template building to the widget fixture, so loaded trees live in the same scene that Frame
// and Tap work on.
class WidgetLoadersTest : public WidgetFixture {
 protected:
  // Instantiates the template at the top of the scene, without a parent. Malformed JSON makes the
  // parser throw, which fails the test, and the last argument is the path that log messages quote.
  SceneObject* Build(const char* text) {
    return engine.templates.InstantiateJson(Scene(), json::parse(text), nullptr, "Prefabs/UI/test");
  }
};

// One tree holds all the widget types, because several keys refer to other objects: button
// targets, toggle graphics and groups, and scroll content.
TEST_F(WidgetLoadersTest, EveryWidgetTypeReadsItsKeys) {
  // The values are chosen to differ from one another where order matters, such as the four border
  // and padding numbers, so a swapped index shows up.
  SceneObject* root = Build(R"({
    "name": "Canvas",
    "components": [ { "type": "Canvas", "sortOrder": 3 },
                    { "type": "CanvasScaler", "referenceResolution": [720, 1280], "match": 0.5 },
                    { "type": "RectTransform" } ],
    "children": [
      { "name": "Panel",
        "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0.5, 0], "position": [0, 20], "size": [-40, 10] },
          { "type": "Image", "color": "#FF000080", "imageType": "filled", "fillMethod": "radial360", "fillOrigin": 2,
            "fillAmount": 1.5, "fillClockwise": false, "border": [1, 2, 3, 4], "raycastTarget": false },
          { "type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false } ],
        "children": [
          { "name": "Title", "components": [
            { "type": "RectTransform", "stretch": true },
            { "type": "Text", "text": "NEW <color=#ffffff>HOUSE</color>", "font": "bold", "fontSize": 70,
              "alignment": "lowerRight", "wrap": false, "bestFit": true, "minSize": 20, "outline": true } ] },
          { "name": "Ok", "components": [
            { "type": "RectTransform", "anchor": [1, 1], "size": [200, 90] },
            { "type": "Button", "interactable": false, "target": "Face", "pressedColor": "#808080" } ],
            "children": [ { "name": "Face", "components": [ { "type": "RectTransform", "stretch": true }, { "type": "Image" } ] } ] } ] },
      { "name": "Tabs",
        "components": [ { "type": "RectTransform" }, { "type": "ToggleGroup", "allowSwitchOff": true } ],
        "children": [
          { "name": "A", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                                         { "type": "Toggle", "isOn": true, "graphic": "On", "offGraphic": "Off" } ],
            "children": [ { "name": "On" }, { "name": "Off" } ] },
          { "name": "B", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Toggle", "group": "Tabs" } ] } ] },
      { "name": "List",
        "components": [ { "type": "RectTransform" }, { "type": "Image" },
                        { "type": "ScrollRect", "content": "Content", "inertia": false, "decelerationRate": 0.5 } ],
        "children": [ { "name": "Content", "components": [
          { "type": "RectTransform", "anchor": [0.5, 1], "pivot": [0.5, 1] },
          { "type": "VerticalLayoutGroup", "spacing": 8, "padding": [1, 2, 3, 4], "childAlignment": "right",
            "controlChildWidth": false, "fitHeight": false } ] } ] } ] })");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<Canvas>()->sortOrder, 3);
  EXPECT_EQ(root->GetComponent<CanvasScaler>()->referenceResolution, (Vector2{720, 1280}));
  EXPECT_FLOAT_EQ(root->GetComponent<CanvasScaler>()->match, 0.5f);

  SceneObject* panel = root->FindChild("Panel");
  auto* rt = panel->GetComponent<RectTransform>();
  EXPECT_EQ(rt->anchorMax, (Vector2{1, 0.5f}));
  EXPECT_EQ(rt->pivot, (Vector2{0.5f, 0}));
  EXPECT_EQ(rt->anchoredPosition, (Vector2{0, 20}));
  // The width is negative because the anchors span the parent's full width: -40 makes the panel 40
  // units narrower than its parent.
  EXPECT_EQ(rt->sizeDelta, (Vector2{-40, 10}));
  auto* image = panel->GetComponent<Image>();
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(image->fillOrigin, 2);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f) << "clamped";
  EXPECT_FALSE(image->fillClockwise);
  EXPECT_FALSE(image->raycastTarget);
  // The fourth border number is the top, whereas the fourth padding number, checked further down,
  // is the bottom.
  EXPECT_FLOAT_EQ(image->border.top, 4);
  // The last two hex digits of the colour are the alpha: 80 is 128, or about 0.5. The tolerance
  // allows for rounding.
  EXPECT_NEAR(image->color.a, 128 / 255.0f, 0.01f);
  auto* group = panel->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);

  auto* title = panel->FindByPath("Title")->GetComponent<Text>();
  EXPECT_EQ(title->text, "NEW <color=#ffffff>HOUSE</color>");
  EXPECT_EQ(title->fontStyle, FontStyle::Bold);
  EXPECT_EQ(title->alignment, TextAnchor::LowerRight);
  EXPECT_FALSE(title->wrap);
  EXPECT_TRUE(title->bestFit);
  EXPECT_TRUE(title->outline);
  // The `stretch` key stands for anchors, so it shows up here as an upper anchor of {1, 1}.
  EXPECT_EQ(panel->FindByPath("Title")->GetComponent<RectTransform>()->anchorMax, (Vector2{1, 1}));

  auto* ok = panel->FindByPath("Ok")->GetComponent<Button>();
  EXPECT_FALSE(ok->Interactable());
  // Ok has no image of its own, and its target is a child. The path can be resolved only once the
  // children exist.
  EXPECT_EQ(ok->targetGraphic.Get(), panel->FindByPath("Ok/Face")->GetComponent<Image>());
  EXPECT_NEAR(ok->colors.pressed.r, 128 / 255.0f, 0.01f);

  SceneObject* tabs = root->FindChild("Tabs");
  auto* tabGroup = tabs->GetComponent<ToggleGroup>();
  EXPECT_TRUE(tabGroup->allowSwitchOff);
  auto* a = tabs->FindChild("A")->GetComponent<Toggle>();
  auto* b = tabs->FindChild("B")->GetComponent<Toggle>();
  // A has no `group` key and B names the group by path. Both ways must lead to the same
  // ToggleGroup.
  EXPECT_EQ(a->Group(), tabGroup) << "joined the parent's group";
  EXPECT_EQ(b->Group(), tabGroup) << "named its group";
  EXPECT_TRUE(a->IsOn());
  // The starting state must reach the group too. Otherwise a tap on B would not know which tab to
  // switch off.
  EXPECT_EQ(tabGroup->ActiveToggle(), a) << "the group knows the tab that starts on";
  // The two graphics are opposites: while the toggle is on, `graphic` is active and `offGraphic`
  // is not.
  EXPECT_TRUE(tabs->FindByPath("A/On")->ActiveSelf());
  EXPECT_FALSE(tabs->FindByPath("A/Off")->ActiveSelf());

  auto* list = root->FindChild("List")->GetComponent<ScrollRect>();
  EXPECT_EQ(list->content.Get(), root->FindByPath("List/Content"));
  EXPECT_FALSE(list->inertia);
  auto* layout = root->FindByPath("List/Content")->GetComponent<VerticalLayoutGroup>();
  EXPECT_FLOAT_EQ(layout->spacing, 8);
  EXPECT_FLOAT_EQ(layout->padding.bottom, 4);
  EXPECT_EQ(layout->childAlignment, HorizontalAlignment::Right);
  EXPECT_FALSE(layout->controlChildWidth);
  EXPECT_FALSE(layout->fitHeight);
}

TEST_F(WidgetLoadersTest, UnknownNamesAndPathsAreLoggedAndKeepTheDefaults) {
  // Must exist before Build, since the messages are logged while the template is loaded.
  LogCapture log;
  SceneObject* root = Build(R"({ "name": "W", "components": [
      { "type": "RectTransform" },
      { "type": "Text", "alignment": "middle", "font": "heavy" },
      { "type": "Button", "target": "Missing" } ] })");
  ASSERT_NE(root, nullptr);
  auto* text = root->GetComponent<Text>();
  // A bad name is not fatal: the component is still created and the field keeps its default.
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(text->fontStyle, FontStyle::Regular);
  EXPECT_FALSE(root->GetComponent<Button>()->targetGraphic);
  // Joins the log into one text, so the checks do not depend on the order of the messages and a
  // failure can print them all.
  std::string all;
  for (const auto& line : log.Lines()) all += line + "\n";
  EXPECT_NE(all.find("unknown alignment 'middle'"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown font 'heavy'"), std::string::npos) << all;
  EXPECT_NE(all.find("no object at 'Missing'"), std::string::npos) << all;
  EXPECT_NE(all.find("Prefabs/UI/test"), std::string::npos) << "the template is named: " << all;
}

TEST_F(WidgetLoadersTest, ATemplateCanvasLaysOutAndTakesTaps) {
  SceneObject* root = Build(R"({ "name": "Canvas",
    "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" }, { "type": "RectTransform" } ],
    "children": [ { "name": "Shop", "components": [
      { "type": "RectTransform", "anchor": [1, 1], "pivot": [1, 1], "position": [-30, -200], "size": [180, 180] },
      { "type": "Image" }, { "type": "Button" } ] } ] })");
  ASSERT_NE(root, nullptr);
  int clicks = 0;
  // The template carries no click handler, so the test attaches its own to the loaded button.
  root->FindChild("Shop")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // The rectangle is read after this frame, which lays out the new tree.
  Frame();
  const UIRect& r = RectOf(*root->FindChild("Shop"));
  // Anchor and pivot are both the top right corner, so the right edge is at 1080 - 30 = 1050 and
  // the left edge 180 before it, at 870. The position's -200 puts the top edge 200 pixels down.
  EXPECT_FLOAT_EQ(r.x, 1080 - 30 - 180);
  EXPECT_FLOAT_EQ(r.y, 200);
  Tap(r.Center());
  EXPECT_EQ(clicks, 1);
}

// A loading bar: the fill covers the value's fraction of the bar from its left edge.
TEST_F(WidgetLoadersTest, ASliderFillsItsBarFromTheLeftToTheValuesFraction) {
  // The range does not start at 0, so the fraction must subtract the minimum: (3 - 2) / (4 - 2) =
  // 0.5. Dividing by the maximum would give 0.75.
  SceneObject* root = Build(R"({ "name": "Canvas",
    "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" }, { "type": "RectTransform" } ],
    "children": [ { "name": "Bar", "components": [
      { "type": "RectTransform", "anchor": [0.5, 0.5], "size": [800, 60] },
      { "type": "Slider", "minValue": 2, "maxValue": 4, "value": 3, "fill": "Fill" } ],
      "children": [ { "name": "Fill", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] })");
  ASSERT_NE(root, nullptr);
  auto* slider = root->FindChild("Bar")->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
  Frame();
  // Both rectangles are copies, so `bar` can still be compared after later frames. The fill should
  // be 400 of the bar's 800 units wide.
  const UIRect bar = RectOf(*root->FindChild("Bar"));
  const UIRect fill = RectOf(*root->FindByPath("Bar/Fill"));
  EXPECT_FLOAT_EQ(fill.x, bar.x);
  EXPECT_FLOAT_EQ(fill.width, bar.width / 2);
  EXPECT_FLOAT_EQ(fill.height, bar.height);

  // A value to set, the value expected afterwards and how many notifications that should cause.
  // The cases build on one another: setting 2 is silent only because the case before already
  // clamped -1 to 2.
  struct Case {
    float set;
    float shown;
    int notifications;
  };
  // Out of range is clamped; NaN and the same value change nothing.
  for (const Case& c : {Case{3.5f, 3.5f, 1}, Case{9.0f, 4.0f, 1}, Case{-1.0f, 2.0f, 1}, Case{2.0f, 2.0f, 0},
                        Case{std::nanf(""), 2.0f, 0}}) {
    int heard = 0;
    slider->onValueChanged.AddListener([&](float) { ++heard; });
    slider->SetValue(c.set);
    // The listener refers to this pass's `heard`, so it has to go before the variable does. Left
    // in place, it would also be called during later cases.
    slider->onValueChanged.RemoveAllListeners();
    EXPECT_FLOAT_EQ(slider->Value(), c.shown) << c.set;
    EXPECT_EQ(heard, c.notifications) << c.set;
  }
  // At the maximum the fill must cover the whole bar, once a frame has applied the new value.
  slider->SetValue(4.0f);
  Frame();
  EXPECT_FLOAT_EQ(RectOf(*root->FindByPath("Bar/Fill")).width, bar.width);
  // The ends are given in reverse and must be put in order, giving 0 to 10. The value 4 lies
  // inside and is kept, so its fraction is 0.4.
  slider->SetRange(10.0f, 0.0f);
  EXPECT_FLOAT_EQ(slider->MinValue(), 0.0f);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.4f);
}

}  // namespace
}  // namespace platform
