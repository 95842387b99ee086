#pragma once
// ITutorialPanel: the overlay of one tutorial step as the step routine drives it — the dim layer
// with its holes, the message popup, the hand, the arrow and the button — and the four press
// notifications it raises. TutorialPanel is the scene's; tests use a recording one.
//
// Positions are anchored positions in canvas units (relative to the screen centre); highlight
// rectangles are canvas-unit rectangles with the origin at the lower-left corner of the screen.

#include <string>

#include "framework/common/multicast_event.h"
#include "game/data/data_rect.h"
#include "game/grid/dovra_vector2.h"

class ITutorialPanel {
 public:
  virtual ~ITutorialPanel() = default;

  // A press on a highlighted control, a press elsewhere, any press inside a highlight, the button.
  MulticastEvent<> OnClickHighlight;
  MulticastEvent<> OnClickOther;
  MulticastEvent<> OnFingerDown;
  MulticastEvent<> OnButtonClick;

  virtual void SetText(const std::string& text) = 0;
  virtual void SetPopupPosition(DovraVector2 position) = 0;
  virtual void SetAimShootPopUpActive(bool isActive) = 0;
  virtual void SetIgnoreWeirdLoop(bool ignore) = 0;
  virtual void SetHighlight(const DataRect& rect) = 0;
  virtual void ClearHighlights() = 0;
  virtual void SetAnimationActive(bool isActive) = 0;
  virtual void SetAnimationTrigger(const std::string& trigger) = 0;
  virtual void SetAnimationPosition(DovraVector2 position) = 0;
  virtual void SetArrowActive(bool isActive) = 0;
  virtual void SetArrowPosition(DovraVector2 position, float rotation) = 0;
  virtual void SetButtonText(const std::string& buttonText) = 0;
  virtual void SetButtonSizeAndPosition(const DataRect& rect) = 0;
  virtual void SetButtonState(bool state) = 0;
};
