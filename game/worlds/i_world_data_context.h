#pragma once
// IWorldDataContext: the binding-context operations the worlds and their grids publish through:
// the info popup's texts and the heads-up display's world and prestige buttons. The game's binding
// context ("gamedata") provides them; a null context publishes nothing.

#include <string>

class IWorldDataContext {
 public:
  virtual ~IWorldDataContext() = default;

  virtual void SetInfoPopup(std::string title, std::string description, std::string imageState) = 0;
  virtual void UpdateGreenlandWorldButtons(bool value) = 0;
  virtual void UpdateSunsetWorldButtons(bool value) = 0;
  virtual void UpdateSunsetButtonAnimation(bool value) = 0;
  // The prestige button of the heads-up display ("ui.button.world.prestige").
  virtual void SetPrestigeButtonVisible(bool value) = 0;
};
