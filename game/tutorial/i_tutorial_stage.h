#pragma once
// ITutorialStage: what a tutorial step needs from the scene around its panel — showing the one
// panel, the size of the interface root, the game's time scale, hiding named objects and a delayed
// call. TutorialSceneStage is the game's; tests use a recording one.

#include <functional>
#include <string>

#include "game/grid/dovra_vector2.h"
#include "game/tutorial/i_tutorial_panel.h"

class ITutorialStage {
 public:
  virtual ~ITutorialStage() = default;

  // Destroys the panel shown (if any) and shows a fresh one whose dim layer catches presses when
  // `raycast` is set. The panel stays valid until the next ShowPanel or its DestroyPanel.
  virtual ITutorialPanel& ShowPanel(bool raycast) = 0;
  // Counts every ShowPanel: a step destroys only the panel it showed itself.
  virtual int PanelSerial() const = 0;
  // Destroys the panel shown when it is still the one with that serial.
  virtual void DestroyPanel(int serial) = 0;
  // The width and height of the interface root, in canvas units.
  virtual DovraVector2 RootSize() const = 0;
  virtual void SetTimeScale(float scale) = 0;
  // Shows or hides the scene objects of that name; names that match nothing are skipped.
  virtual void SetObjectActive(const std::string& name, bool active) = 0;
  // Runs `call` after `seconds` of game time.
  virtual void After(double seconds, std::function<void()> call) = 0;
};
