#pragma once
// IInfoNotices: how the worlds and their grids tell the player a short message on the info panel
// ("LEVEL UP!", "NEW AREA"). The game hands over the info panel's own controller behind it
// (InfoPanelNotices, game/panels), which shows a message with no close handler left pending by an
// earlier one: pushing the panel directly would leave such a handler to run when this message
// closes. Until one is handed over, NoInfoNotices shows nothing.

#include <string_view>

class IInfoNotices {
 public:
  virtual ~IInfoNotices() = default;

  // Publishes the title, text and picture state and shows the info panel; closing it runs nothing
  // an earlier message left pending.
  virtual void ShowInfo(std::string_view title, std::string_view text, std::string_view picture) = 0;
};
