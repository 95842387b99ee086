#pragma once
// The driver's widget commands:
//   tap-ui PATH          taps the centre of the widget at the scene path PATH ("Canvas/HUD/Shop")
//                        through the real pointer path; a hidden, covered or non-interactable widget
//                        is reported on `err` and the tap still happens, so a script sees nothing
//                        react
//   drag-ui PATH DX DY   presses the widget's centre and drags by DX, DY screen pixels
//   screenshot FILE.png  writes the current frame (only where `screenshot` is given: the offscreen
//                        SDL run; headless runs draw nothing and say so)
// and the dump section "ui": every visible widget (see DescribeWidgets).

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace platform {

class ScriptDriver;
class Scene;
class SceneObject;

// Writes the frame shown last; false when it cannot (the reason is logged).
using ScreenshotWriter = std::function<bool(const std::filesystem::path&)>;

void RegisterWidgetCommands(ScriptDriver& driver, std::ostream& err, ScreenshotWriter screenshot = {});

// The object at a path whose first name is a root ("Canvas/HUD/ShopButton"), inactive ones
// included; null when there is none.
SceneObject* FindObjectByPath(const Scene& scene, const std::string& path);

}  // namespace platform
