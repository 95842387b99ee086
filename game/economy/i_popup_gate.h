#pragma once
// IPopupGate: whether the game may open a pop-up of its own (the welcome-back panel) now; the
// tutorial decides. TutorialFlagsPopupGate answers from the persisted tutorial steps until the
// tutorial gives its own.

class IPopupGate {
 public:
  virtual ~IPopupGate() = default;

  virtual bool CanShowPopup() const = 0;
};
