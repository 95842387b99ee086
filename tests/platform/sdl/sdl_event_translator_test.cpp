/*
 * Checks how SDL events become pointer and key input and application notices. Tests build events
 * by hand and pass them to Feed, which hands them to the translator together with an Input and a
 * recorder of notices. Pointer and key changes are read after BeginFrame, which starts the frame
 * they show up in, while pause, focus and quit notices are recorded as they come. The translator
 * remembers things between events, such as the finger that drives the pointer and whether a pause
 * was already reported, so the order of events matters.
 */
#include "platform/sdl/sdl_event_translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Writes each notice down as a word, so a test can compare the whole sequence and catch doubled or
// misplaced notices as well as missing ones.
class RecordingEvents : public ApplicationEvents {
 public:
  std::vector<std::string> log;
  void NotifyPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
  void NotifyFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
  void RequestQuit() override { log.push_back("quit"); }
};

// The default id 0 stands for a real mouse; passing SDL_TOUCH_MOUSEID makes it one that SDL
// derived from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
// coordinates. The default touch id only has to differ from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  // Mouse coordinates are multiplied by the first pair and finger fractions by the second, so both
  // end up in drawable pixels. It has to be set before positions are fed.
  void SetUp() override { translator.SetDrawableGeometry({2, 2}, {1080, 1920}); }
  void Feed(const SDL_Event& e) { translator.Translate(e, input, events); }

  SdlEventTranslator translator;
  Input input;
  RecordingEvents events;
};

TEST_F(SdlEventTranslatorTest, MousePressDragAndReleaseArriveInDrawablePixels) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerDown());
  // Doubled on both axes: (10, 20) in the window is (20, 40) in the drawable.
  EXPECT_EQ(input.PointerPosition(), (Vector2{20, 40}));

  Feed(MouseMotion(30, 40));
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointer());
  EXPECT_EQ(input.PointerPosition(), (Vector2{60, 80}));

  Feed(MouseButton(SDL_MOUSEBUTTONUP, 30, 40));
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.TouchSupported());
}

TEST_F(SdlEventTranslatorTest, OtherMouseButtonsDoNotPress) {
  SDL_Event right = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
  right.button.button = SDL_BUTTON_RIGHT;
  Feed(right);
  input.BeginFrame();
  EXPECT_FALSE(input.GetPointerDown());
}

TEST_F(SdlEventTranslatorTest, ATouchPressesOnceThoughSdlAlsoReportsItAsAMouse) {
  Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
  // SDL repeats a touch as mouse events with this special id. They carry other coordinates here,
  // so taking one by mistake would show in the position, which must stay 0.5 × 1080 = 540 and 0.25
  // × 1920 = 480.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  Feed(MouseMotion(3, 3, SDL_TOUCH_MOUSEID));
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.TouchSupported());
  EXPECT_EQ(input.PointerPosition(), (Vector2{540, 480}));

  Feed(MouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID));
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointer()) << "the made-up mouse release must not lift the finger";

  Feed(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerUp());
}

TEST_F(SdlEventTranslatorTest, TouchesMadeUpFromAMouseAreIgnored) {
  // The opposite case: a mouse click that SDL repeats as a touch. Taking it would press twice and
  // wrongly report touch support.
  Feed(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  input.BeginFrame();
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_FALSE(input.TouchSupported());
}

TEST_F(SdlEventTranslatorTest, ASecondFingerIsIgnoredUntilTheFirstLifts) {
  Feed(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  input.BeginFrame();
  Feed(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
  // The second finger moves and lifts while the first is held; neither may move or release the
  // pointer, which stays at 0.1 of each side, (108, 192).
  Feed(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
  Feed(Finger(SDL_FINGERUP, 2, 0.8f, 0.8f));
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointer());
  EXPECT_FALSE(input.GetPointerUp());
  EXPECT_EQ(input.PointerPosition(), (Vector2{108, 192}));

  Feed(Finger(SDL_FINGERUP, 1, 0.1f, 0.1f));
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerUp());
  Feed(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
  input.BeginFrame();
  EXPECT_TRUE(input.GetPointerDown()) << "once the first finger is up, the next one drives the pointer";
  EXPECT_EQ(input.PointerPosition(), (Vector2{540, 960}));
}

TEST_F(SdlEventTranslatorTest, EscapeAndTheBackKeyArriveAsTheirKeysAndRepeatsAreDropped) {
  Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKeyDown(Key::Back));

  Feed(KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
  // The repeat must not count as a new press, yet the key still reads as held because no release
  // came.
  Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, 1));
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp(Key::Escape));
  EXPECT_FALSE(input.GetKeyDown(Key::Back));
  EXPECT_TRUE(input.GetKey(Key::Back));
}

TEST_F(SdlEventTranslatorTest, PausingIsReportedOnceWhicheverWayTheAppGoesAway) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> sequence;
    std::vector<std::string> expected;
  } cases[] = {
      {"minimise and restore",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
       {"pause", "resume"}},
      {"background and foreground",
       {Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND)},
       {"pause", "resume"}},
      {"minimised while going to the background",
       {Plain(SDL_APP_WILLENTERBACKGROUND), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
        Plain(SDL_APP_DIDENTERFOREGROUND)},
       {"pause", "resume"}},
      {"restored without being minimised", {Window(SDL_WINDOWEVENT_RESTORED)}, {}},
  };
  for (const Case& c : cases) {
    // Each case gets its own translator and recorder, since a pause left over from one would hide
    // or add notices in the next.
    SdlEventTranslator fresh;
    RecordingEvents seen;
    // In the third case two reasons to pause overlap and also end separately, but only the first
    // one in and the last one out may be reported.
    for (const SDL_Event& e : c.sequence) fresh.Translate(e, input, seen);
    EXPECT_EQ(seen.log, c.expected) << c.name;
  }
}

TEST_F(SdlEventTranslatorTest, FocusChangesAreReportedAndSlowTheLoop) {
  EXPECT_EQ(translator.Activity(), WindowActivity::Active);
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_EQ(translator.Activity(), WindowActivity::Unfocused);
  // Being minimised outweighs the missing focus, so the state goes on to Hidden.
  Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_EQ(translator.Activity(), WindowActivity::Hidden);
  EXPECT_FALSE(translator.Visible());
  Feed(Window(SDL_WINDOWEVENT_RESTORED));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(translator.Activity(), WindowActivity::Active);
  // Minimising and losing focus are tracked apart, so each is undone by its own event and gives
  // its own notice.
  EXPECT_EQ(events.log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(SdlEventTranslatorTest, ClosingTheWindowRequestsQuit) {
  Feed(Plain(SDL_QUIT));
  EXPECT_EQ(events.log, (std::vector<std::string>{"quit"}));
}

}  // namespace
}  // namespace platform
