/*
 * Sends named events through a UIEventSystem and records in a shared list what the listeners hear.
 * SendEvent packs a sender and a payload into a UIEventData, and listeners read them back
 * converted to the type they ask for. Registration is counted: the same listener can be added
 * twice and has to be removed as often.
 */
#include "framework/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/ui_view.h"
#include "tests/framework/ui/ui_fixture.h"

namespace {

class UIEventSystemTest : public UIFixture {
 protected:
  UIEventSystem& events = Scene().CreateObject("events").AddComponent<UIEventSystem>();
  std::vector<std::string> heard;
};

TEST_F(UIEventSystemTest, ListenersRunInOrderWithSenderAndPayload) {
  // The payload was sent as the integer 42 and is read as text, hence "1:42".
  events.RegisterListener("buy", [&](const UIEventData& e) { heard.push_back("1:" + e.GetValue<std::string>()); });
  events.RegisterListener("buy", [&](const UIEventData& e) { heard.push_back("2:" + e.GetSender<std::string>()); });
  events.SendEvent("buy", "shop", 42);
  EXPECT_EQ(heard, (std::vector<std::string>{"1:42", "2:shop"}));
}

TEST_F(UIEventSystemTest, AnUnknownEventDoesNothing) {
  events.SendEvent("nobody", nullptr, nullptr);
  events.DeregisterListener("nobody", UIEventListener([](const UIEventData&) {}));
  EXPECT_EQ(events.ListenerCount("nobody"), 0u);
}

TEST_F(UIEventSystemTest, DeregisteringRemovesOneRegistration) {
  UIEventListener listener = [&](const UIEventData&) { heard.push_back("x"); };
  // Two registrations less one leave a single call, not none.
  events.RegisterListener("tap", listener);
  events.RegisterListener("tap", listener);
  events.DeregisterListener("tap", listener);
  events.SendEvent("tap", nullptr, nullptr);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(UIEventSystemTest, AListenerAddedWhileSendingWaitsForTheNextEvent) {
  events.RegisterListener("tap", [&](const UIEventData&) {
    heard.push_back("first");
    // The send in progress doesn't reach the listener it adds; a second send would run both.
    events.RegisterListener("tap", [&](const UIEventData&) { heard.push_back("late"); });
  });
  events.SendEvent("tap", nullptr, nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST(UIEventDataTest, ReadsConvertOrFailWithTheEventMessage) {
  const UIEventData data{nullptr, 7};
  EXPECT_EQ(data.GetValue<float>(), 7.0f);
  EXPECT_EQ(data.GetValue<std::string>(), "7");
  // A null sender reads as an empty string rather than failing.
  EXPECT_EQ(data.GetSender<std::string>(), "");
  const UIEventData colour{nullptr, platform::Color32{1, 2, 3, 4}};
  try {
    (void)colour.GetValue<int>();
    FAIL() << "a colour is no number";
  } catch (const InvalidCastError& error) {
    EXPECT_EQ(std::string(error.what()), "Can't cast value 'RGBA(1, 2, 3, 4)' of event to type 'int32'");
  }
}

TEST_F(UIEventSystemTest, ViewsReachTheSceneEventSystemThroughTheController) {
  UINavigationController& nav = Build({{{"viewId", "a"}}});
  EXPECT_EQ(View("a").NavController(), &nav);
  // The scene holds two event systems here, the fixture's and the one Build puts on the canvas, so
  // this asks just that one is found.
  EXPECT_NE(View("a").EventSystem(), nullptr);
  EXPECT_EQ(View("a").GetNavController<UINavigationController>(), &nav);
}

}  // namespace
