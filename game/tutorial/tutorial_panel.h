#pragma once
// TutorialPanel: the overlay of one tutorial step, built in code as its own canvas above every view
// (sort order SortOrder): a dim layer over the whole interface with rounded see-through holes over
// the highlighted rectangles, the message popup (or the aim popup), the animated hand, the arrow
// and an optional button.
//
// Presses. The dim layer catches presses everywhere but in its holes when the step asks it to
// (`raycast`); a press in a hole reaches what lies under it (a HUD button, a crate, a building)
// through the normal pointer path. Every press, caught or not, is classified in the frame it lands:
//   inside a hole (or anywhere with ignoreWeirdLoop) on a control that is a button: OnClickHighlight,
//     then OnFingerDown — the button gets its click from the press itself when the press went
//     through a hole, or from the panel when the dim layer caught it (ignoreWeirdLoop);
//   inside a hole elsewhere: OnFingerDown only;
//   outside every hole: OnClickOther only, also over a button (the button is not clicked).
//
// The dim texture is one for the process (DimTexture), the size of the interface root in canvas
// units, made again when that size changes; each panel refills the holes of the one before.
//
// Hand animations by trigger: "tap" (a press in place), "drag" (from its position DragDistance to
// the right and back to the start); any other trigger holds the hand still.

#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/i_tutorial_panel.h"
#include "game/tutorial/tutorial_dim_texture.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/ui/image.h"

namespace platform {
class Button;
class Canvas;
class Text;
}  // namespace platform

// The dim layer's image: see-through (for the pointer too) inside the holes of its panel.
class TutorialDimImage : public platform::Image {
 public:
  bool CatchesPointerAt(platform::Vector2 screenPoint) const override;
  class TutorialPanel* panel = nullptr;
};

class TutorialPanel : public platform::Component, public ITutorialPanel {
 public:
  static constexpr int SortOrder = 500;
  static constexpr float DragDistance = 210.0f;
  static constexpr const char* ObjectName = "TutorialPanel";

  // Builds the panel's objects under `parent` (the interface root); `rootSize` is the root's size
  // in canvas units. The panel starts like a fresh step: plain dim, no holes, no button.
  static TutorialPanel& Create(platform::SceneObject& parent, platform::Vector2 rootSize, bool raycast);
  // The process's dim texture (null before the first highlight).
  static TutorialDimTexture* DimTexture();

  int UpdateOrder() const override { return -500; }
  void Update() override;

  // ---- ITutorialPanel
  void SetText(const std::string& text) override;
  void SetPopupPosition(DovraVector2 position) override;
  void SetAimShootPopUpActive(bool isActive) override;
  void SetIgnoreWeirdLoop(bool ignore) override { ignoreWeirdLoop = ignore; }
  void SetHighlight(const DataRect& rect) override;
  void ClearHighlights() override;
  void SetAnimationActive(bool isActive) override;
  void SetAnimationTrigger(const std::string& trigger) override;
  void SetAnimationPosition(DovraVector2 position) override;
  void SetArrowActive(bool isActive) override;
  void SetArrowPosition(DovraVector2 position, float rotation) override;
  void SetButtonText(const std::string& buttonText) override;
  void SetButtonSizeAndPosition(const DataRect& rect) override;
  void SetButtonState(bool state) override;

  void ButtonClick() { OnButtonClick.Invoke(); }
  // Whether a canvas point (units, origin lower left) lies strictly inside a highlight.
  bool IsHighlighted(float x, float y) const;
  // Whether a screen point (pixels, y down) lies inside a highlight.
  bool IsInsideHighlight(platform::Vector2 screenPoint) const;
  // Classifies a press at a screen point (see the header comment); `caughtByPanel`: the dim layer
  // took the press, so a button under it gets its click from here.
  void HandlePress(platform::Vector2 screenPoint, bool caughtByPanel);

  // The holes in screen pixels (x, y of the top-left corner, width, height), for the driver.
  std::vector<DataRect> HolesOnScreen() const;
  const std::vector<DataRect>& Highlights() const { return highlightRectLocal; }
  const std::string& Text() const { return message; }
  bool IgnoreWeirdLoop() const { return ignoreWeirdLoop; }
  bool ButtonShown() const;
  bool HandShown() const;
  const std::string& HandTrigger() const { return handTrigger; }
  DovraVector2 HandPosition() const { return handPosition; }
  platform::SceneObject* ButtonObject() const { return button.Get(); }

 private:
  float CanvasScale() const;

  platform::ObjectRef dim, popup, aimPopup, hand, arrow, button;
  platform::ComponentRef<platform::Text> messageText, aimText, buttonLabel;
  platform::ComponentRef<TutorialDimImage> dimImage;
  std::vector<DataRect> highlightRectLocal;
  std::string message;
  std::string handTrigger;
  DovraVector2 handPosition;
  float handClock = 0.0f;
  bool ignoreWeirdLoop = false;
  platform::Vector2 rootSize{};
};
