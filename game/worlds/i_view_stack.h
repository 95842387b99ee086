#pragma once
// IViewStack: what the worlds and their grids ask of the screen's view stack: push a panel by its
// view id and read which panel is on top. The game's navigation controller provides it; until it
// exists the start-up may pass none, and then no panel is pushed.

#include <optional>
#include <string>
#include <string_view>

class IViewStack {
 public:
  virtual ~IViewStack() = default;

  // Pushes the registered view with that id; nothing for an unknown id.
  virtual void PushView(std::string_view viewId, bool transitionOutTop) = 0;
  // The id of the view on top of the stack, or nothing while no view is current.
  virtual std::optional<std::string> CurrentViewId() const = 0;
};
