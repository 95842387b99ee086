/*
 * Runs a real engine, headless backend and application frame by frame and checks which receivers
 * hear a pointer press, in what order and how often. A test binds recorders to an action id,
 * injects an event into the backend and then runs a frame, because the event is seen only once a
 * frame has passed. The recorders of the fixture share one log, so comparing it checks order as
 * well as content. The repeating action and the key tests bypass the manager's bindings and work
 * on ActionHandler directly, reading the state that the last frame left.
 */
#include "game/gameplay/input_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace {

// Holds the log by reference, so recorders given the same vector interleave their entries in call
// order. The vector has to outlive them.
class RecordingReceiver : public IActionReceiver {
 public:
  RecordingReceiver(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  bool OnActionEnd(const std::string& actionID, const platform::Camera*) override {
    log_.push_back(name_ + " end " + actionID);
    return true;
  }
  bool OnActionTrigger(const std::string& actionID, const platform::Camera*) override {
    log_.push_back(name_ + " trigger " + actionID);
    return true;
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Member order matters: the engine and backend are built before the application that takes them,
// and the log before the recorders that refer to it.
class InputManagerTest : public ::testing::Test {
 protected:
  // The backend gets the engine's screen size so that Centre() means the same point to both.
  InputManagerTest() { backend.SetScreenSize(engine.screenSize); }

  void Frame() { app.RunFrame(1.0 / 60); }
  InputManager& Input() { return *InputManager::Inst(); }
  platform::Vector2 Centre() const { return engine.screenSize * 0.5f; }

  std::vector<std::string> log;
  platform::Engine engine{platform::EngineConfig{}, nullptr};
  platform::HeadlessBackend backend;
  platform::Application app{engine, backend};
  RecordingReceiver first{log, "first"};
  RecordingReceiver second{log, "second"};
};

// The ids are compared as a vector, so swapping the two registrations fails as surely as adding a
// third.
TEST_F(InputManagerTest, OnlyThePointerActionsAreRegisteredDownFirst) {
  EXPECT_EQ(Input().ActionIds(), (std::vector<std::string>{"LeftMouseDown", "LeftMouseUp"}));
}

TEST_F(InputManagerTest, BindingTheSameReceiverTwiceAddsItOnce) {
  EXPECT_TRUE(Input().BindReceiver("LeftMouseDown", &first));
  EXPECT_FALSE(Input().BindReceiver("LeftMouseDown", &first));
  EXPECT_EQ(Input().GetAction("LeftMouseDown")->ActionReceivers.size(), 1u);
}

// Refusals are checked twice, by return value and by logged text, and the text is matched
// literally, so a reworded message must be changed here too.
TEST_F(InputManagerTest, UnknownActionsAndUnboundReceiversAreRefusedWithAWarning) {
  platform::LogCapture capture;
  EXPECT_FALSE(Input().BindReceiver("Jump", &first));
  EXPECT_TRUE(capture.Contains("Failed attempting to beind receiver to action with ID: Jump"));
  EXPECT_FALSE(Input().UnbindReceiver("Jump", &first));
  EXPECT_TRUE(capture.Contains("Failed attemping to unbind receiver from action with ID: Jump"));
  EXPECT_FALSE(Input().UnbindReceiver("LeftMouseUp", &first));
  EXPECT_TRUE(capture.Contains("does not appear to be registered."));
  EXPECT_TRUE(Input().GetAction("LeftMouseDown")->ActionReceivers.empty());
  EXPECT_TRUE(Input().GetAction("LeftMouseUp")->ActionReceivers.empty());
}

// Two receivers on the press and one on the release give exactly three entries; the held frames
// and the idle frames afterwards must add neither a second trigger nor an "end".
TEST_F(InputManagerTest, APressAndReleaseTriggerOnceEachInBindingOrderAndNeverEnd) {
  Input().BindReceiver("LeftMouseDown", &first);
  Input().BindReceiver("LeftMouseDown", &second);
  Input().BindReceiver("LeftMouseUp", &first);
  backend.PointerDown(Centre());
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first trigger LeftMouseDown", "second trigger LeftMouseDown"}));
  for (int i = 0; i < 3; ++i) Frame();  // held
  backend.PointerUp(Centre());
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first trigger LeftMouseDown", "second trigger LeftMouseDown",
                                           "first trigger LeftMouseUp"}));
}

TEST_F(InputManagerTest, AnUnboundReceiverHearsNoMore) {
  Input().BindReceiver("LeftMouseDown", &first);
  EXPECT_TRUE(Input().UnbindReceiver("LeftMouseDown", &first));
  backend.PointerDown(Centre());
  Frame();
  EXPECT_TRUE(log.empty());
}

// This handler is never given to the input manager, so frames alone do not advance it and the test
// calls Update itself. Two updates while the button is held log two triggers; of the two after the
// release, the first logs the end and the second nothing.
TEST_F(InputManagerTest, ARepeatingActionTriggersEveryFrameAndEndsOnce) {
  ActionHandler held;
  held.ActionID = "Held";
  held.InputMap = {KeyCode::Mouse0};
  held.Repeats = true;
  held.Validator = &ActionHandler::TestAll;
  held.AddActionReceiver(&first);
  backend.PointerDown(Centre());
  Frame();
  held.Update();
  Frame();
  held.Update();
  backend.PointerUp(Centre());
  Frame();
  Frame();
  held.Update();
  held.Update();
  EXPECT_EQ(log, (std::vector<std::string>{"first trigger Held", "first trigger Held", "first end Held"}));
}

// The three cases are an empty scene, an object on "UI" and one on "Overlay"; only the last may
// swallow the press.
TEST_F(InputManagerTest, APressOverAnObjectOffTheUILayerIsBlockedAndOneOverAUIControlIsNot) {
  struct Case {
    const char* layer;  // of the object under the pointer; null: nothing there
    bool triggers;
  };
  // Each case builds its own engine, backend and application, so no object or binding carries over
  // to the next.
  for (const Case& c : {Case{nullptr, true}, Case{"UI", true}, Case{"Overlay", false}}) {
    SCOPED_TRACE(c.layer ? c.layer : "nothing");
    platform::Engine tryEngine{platform::EngineConfig{}, nullptr};
    platform::HeadlessBackend tryBackend;
    tryBackend.SetScreenSize(tryEngine.screenSize);
    platform::Application tryApp{tryEngine, tryBackend};
    std::vector<std::string> heard;
    RecordingReceiver receiver{heard, "r"};
    if (c.layer != nullptr) {
      platform::Scene& scene = tryEngine.GetScene();
      platform::SceneObject& cam = scene.CreateObject("ui camera");
      cam.SetTag("UICamera");
      // The camera stands back along z with x and y at 0, and the control keeps its default
      // position, so the press at the screen centre falls on the 2 x 2 collider.
      cam.SetPosition({0, 0, -10});
      cam.AddComponent<platform::Camera>();
      platform::SceneObject& control = scene.CreateObject("control");
      control.SetLayer(scene.Layers().NameToLayer(c.layer));
      control.AddComponent<platform::BoxCollider>().size = {2, 2};
    }
    // The manager is asked for after tryApp exists, since it is tryApp's frame that must deliver
    // the press.
    InputManager::Inst()->BindReceiver("LeftMouseDown", &receiver);
    tryBackend.PointerDown(tryEngine.screenSize * 0.5f);
    tryApp.RunFrame(1.0 / 60);
    EXPECT_EQ(heard.size(), c.triggers ? 1u : 0u);
  }
}

}  // namespace

namespace {

// Each keyboard key code is read from its own engine key, on the frame it goes down, while it is
// held and on the frame it comes up; another key's press is not it.
TEST_F(InputManagerTest, KeyboardKeysAreSeenGoingDownHeldAndComingUp) {
  struct Case {
    KeyCode code;
    platform::Key key;
    platform::Key other;
  };
  // Keys are paired both ways, Escape with Back and Space with Enter, so a mapping that mixed up
  // the two would fail in either row.
  const Case cases[] = {
      {KeyCode::Escape, platform::Key::Escape, platform::Key::Back},
      {KeyCode::Back, platform::Key::Back, platform::Key::Escape},
      {KeyCode::Space, platform::Key::Space, platform::Key::Enter},
      {KeyCode::Enter, platform::Key::Enter, platform::Key::Space},
  };
  // With no axes passed, the keys alone decide each result.
  std::vector<AxisInfo> noAxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    const std::vector<KeyCode> keys{c.code};
    backend.KeyDown(c.other);
    Frame();
    EXPECT_FALSE(ActionHandler::TestKeysDown(keys, noAxes));
    EXPECT_FALSE(ActionHandler::TestAny(keys, noAxes));
    backend.KeyUp(c.other);
    // This frame takes in the other key's release before the key under test goes down.
    Frame();

    backend.KeyDown(c.key);
    Frame();
    EXPECT_TRUE(ActionHandler::TestKeysDown(keys, noAxes));
    EXPECT_TRUE(ActionHandler::TestAll(keys, noAxes));
    EXPECT_FALSE(ActionHandler::TestKeysUp(keys, noAxes));
    Frame();
    EXPECT_FALSE(ActionHandler::TestKeysDown(keys, noAxes)) << "down only on its first frame";
    EXPECT_TRUE(ActionHandler::TestAny(keys, noAxes)) << "still held";
    backend.KeyUp(c.key);
    Frame();
    EXPECT_TRUE(ActionHandler::TestKeysUp(keys, noAxes));
    EXPECT_FALSE(ActionHandler::TestAll(keys, noAxes));
    // Lets the release frame pass, because the next row may use this key as its "other" one:
    // Escape is released here and pressed again for Back.
    Frame();
  }
}

}  // namespace
