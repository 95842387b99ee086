#pragma once
// NoInfoNotices: the info notices of a game whose info panel is not wired (tools, tests that do not
// look at panels): every message is dropped.

#include <string_view>

#include "game/worlds/i_info_notices.h"

class NoInfoNotices final : public IInfoNotices {
 public:
  void ShowInfo(std::string_view /*title*/, std::string_view /*text*/, std::string_view /*picture*/) override {}
};
