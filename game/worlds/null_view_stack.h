#pragma once
// NullViewStack: the view stack of a game whose navigation is not wired (headless tools, tests
// that do not look at panels): pushes are ignored and no view is ever current.

#include <optional>
#include <string>
#include <string_view>

#include "game/worlds/i_view_stack.h"

class NullViewStack final : public IViewStack {
 public:
  void PushView(std::string_view /*viewId*/, bool /*transitionOutTop*/) override {}
  std::optional<std::string> CurrentViewId() const override { return std::nullopt; }
};
