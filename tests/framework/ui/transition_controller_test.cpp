/*
 * Drives view transitions frame by frame and checks what they leave behind. A test can put a type,
 * a start and an end position on a UIView, then hands the view to a TransitionController and steps
 * the scene; the controller changes opacity, scale or position over time and calls the completion
 * at the end. Start values are written as soon as the transition begins, so some checks come
 * before the first frame. The exact duration is not assumed, just bracketed between 0.15 and 0.25
 * seconds.
 */
#include "framework/ui/transition_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/ui/ui_view.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "tests/framework/ui/ui_fixture.h"

namespace {

// Expected end state for a view that starts at opacity 0.5 and full scale. A fade leaves the scale
// at 1, a scaling leaves the opacity at 0.5, and a slide leaves both.
struct Case {
  TransitionType type;
  float opacityAfter;
  float scaleAfter;
};

class TransitionTest : public UIFixture, public ::testing::WithParamInterface<Case> {
 protected:
  UIView& MakeView() {
    platform::SceneObject& object = Scene().CreateObject("panel");
    return object.AddComponent<UIView>();
  }
};

TEST_P(TransitionTest, EndsAtItsTargetAndReportsCompletionOnceAfterItsDuration) {
  const Case c = GetParam();
  UIView& view = MakeView();
  view.SetOpacity(0.5f);
  view.SetTransitionInParameters(c.type, {10, 20, 0}, {30, 40, 0}, nullptr);
  int completions = 0;
  UIView* completed = nullptr;
  TransitionController transitions;
  transitions.TransitionInView(view, [&](UIView& v) {
    ++completions;
    completed = &v;
  });
  // Still running after 0.15 s and finished by about 0.25 s; RunFor rounds up to whole frames.
  RunFor(0.15);
  EXPECT_EQ(completions, 0);
  RunFor(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completed, &view);
  EXPECT_FLOAT_EQ(view.Opacity(), c.opacityAfter);
  EXPECT_FLOAT_EQ(view.Object().LocalScale().x, c.scaleAfter);
  EXPECT_FLOAT_EQ(view.Object().LocalScale().y, c.scaleAfter);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransitionTest,
                         ::testing::Values(Case{TransitionType::FadeIn, 1.0f, 1.0f}, Case{TransitionType::FadeOut, 0.0f, 1.0f},
                                           Case{TransitionType::ScaleUp, 0.5f, 1.0f},
                                           Case{TransitionType::ScaleDown, 0.5f, 0.0f},
                                           Case{TransitionType::SlideIn, 0.5f, 1.0f},
                                           Case{TransitionType::SlideOut, 0.5f, 1.0f}));

class TransitionDetailTest : public UIFixture {
 protected:
  UIView& view = Scene().CreateObject("panel").AddComponent<UIView>();
  TransitionController transitions;
};

TEST_F(TransitionDetailTest, ScaleUpStartsFromNothingAtOnce) {
  view.SetTransitionInParameters(TransitionType::ScaleUp, {}, {}, nullptr);
  transitions.TransitionInView(view, nullptr);
  EXPECT_FLOAT_EQ(view.Object().LocalScale().x, 0.0f);
}

TEST_F(TransitionDetailTest, SlidesStartAtTheStartPositionAndEndAtTheEnd) {
  // The slide jumps to its start position, wherever the view was, then moves on to the end. With
  // no RectTransform on the object, its LocalPosition is what moves.
  view.SetTransitionOutParameters(TransitionType::SlideOut, {0, -300, 0}, {0, -900, 0}, nullptr);
  transitions.TransitionOutView(view, nullptr);
  EXPECT_FLOAT_EQ(view.Object().LocalPosition().y, -300.0f);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(view.Object().LocalPosition().y, -900.0f);
}

TEST_F(TransitionDetailTest, TheGivenCompletionReplacesTheOneSetOnTheView) {
  int viewCompletions = 0;
  int givenCompletions = 0;
  view.SetTransitionInParameters(TransitionType::FadeIn, {}, {}, [&](UIView&) { ++viewCompletions; });
  transitions.TransitionInView(view, [&](UIView&) { ++givenCompletions; });
  RunFor(0.25);
  EXPECT_EQ(viewCompletions, 0);
  EXPECT_EQ(givenCompletions, 1);
}

TEST_F(TransitionDetailTest, ANewTransitionCancelsTheRunningOne) {
  int outCompletions = 0;
  // With no parameters set, the view fades: out to 0 here, in to 1 below.
  transitions.TransitionOutView(view, [&](UIView&) { ++outCompletions; });
  // Stops partway, so that the fade-out is still running when the next transition replaces it and
  // drops its completion.
  RunFor(0.1);
  transitions.TransitionInView(view, nullptr);
  RunFor(0.3);
  EXPECT_EQ(outCompletions, 0);
  EXPECT_FLOAT_EQ(view.Opacity(), 1.0f);
}

TEST_F(TransitionDetailTest, FadesReachTheOpacitySink) {
  float seen = -1.0f;
  view.SetOpacitySink([&](float alpha) { seen = alpha; });
  EXPECT_FLOAT_EQ(seen, 1.0f) << "the sink learns the current opacity at once";
  transitions.TransitionOutView(view, nullptr);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(seen, 0.0f);
}

TEST_F(TransitionDetailTest, ADestroyedViewEndsItsTransitionQuietly) {
  int completions = 0;
  transitions.TransitionOutView(view, [&](UIView&) { ++completions; });
  // The reference view dangles once Step has flushed the destroyed object, so nothing below may
  // read it.
  Scene().Destroy(&view.Object());
  RunFor(0.3);
  EXPECT_EQ(completions, 0);
}

TEST_F(UIFixture, AViewFadesItsCanvasGroupAndSlidesItsRectangle) {
  platform::SceneObject& object = Scene().CreateObject("panel");
  auto& group = object.AddComponent<platform::CanvasGroup>();
  auto& rect = object.AddComponent<platform::RectTransform>();
  auto& view = object.AddComponent<UIView>();
  TransitionController transitions;
  transitions.TransitionOutView(view, nullptr);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
  view.SetTransitionInParameters(TransitionType::SlideIn, {0, -800, 0}, {0, 0, 0}, nullptr);
  transitions.TransitionInView(view, nullptr);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -800.0f);
  // Partway through the slide the rectangle must lie strictly between start and end, which rules
  // out a jump.
  RunFor(0.1);
  EXPECT_GT(rect.anchoredPosition.y, -800.0f);
  EXPECT_LT(rect.anchoredPosition.y, 0.0f);
  RunFor(0.15);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(object.LocalPosition().y, 0.0f) << "the rectangle moves, not the object";
}

TEST(TransitionTypeNames, RoundTripAndRejectUnknown) {
  for (TransitionType type : {TransitionType::SlideIn, TransitionType::SlideOut, TransitionType::FadeIn,
                              TransitionType::FadeOut, TransitionType::ScaleUp, TransitionType::ScaleDown}) {
    EXPECT_EQ(TransitionTypeFromName(TransitionTypeName(type)), type);
  }
  // Lookup is case-sensitive and gives nullopt for an unknown name.
  EXPECT_EQ(TransitionTypeFromName("fadein"), std::nullopt);
  // Reordering the enumerators or adding one before ScaleDown would change this number.
  EXPECT_EQ(static_cast<int>(TransitionType::ScaleDown), 5);
}

}  // namespace
