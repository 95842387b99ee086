#pragma once
// InfoPanelNotices: the worlds' and grids' messages ("LEVEL UP!", "NEW AREA") shown through the info
// panel's controller, as the shop's are: the message replaces any close handler an earlier message
// left pending, so closing it runs nothing of another message's.

#include <string_view>

#include "game/panels/info_panel_controller.h"
#include "game/worlds/i_info_notices.h"

class InfoPanelNotices final : public IInfoNotices {
 public:
  // `info` must outlive this.
  explicit InfoPanelNotices(InfoPanelController& panel) : info(panel) {}

  void ShowInfo(std::string_view title, std::string_view text, std::string_view picture) override {
    info.Show(title, text, picture);
  }

 private:
  InfoPanelController& info;
};
