/*
 * Lets a script aim the pointer at widgets by scene path, and adds a screenshot command and a dump
 * section. A pointer command lays out the UI, resolves its path to a screen centre and passes that
 * point to the driver's Press, which runs the frames. A non-empty string returned by a command is
 * an error that stops the run. The registered lambdas hold pointers to the driver and the error
 * stream, so both must outlive them.
 */
#include "platform/headless/widget_commands.h"

#include <ostream>

#include "platform/headless/script_driver.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget_dump.h"

namespace platform {

// Splits at the first slash: "Canvas/HUD/Shop" looks for "HUD/Shop" under a root named "Canvas".
// Roots may share a name, so a failed search goes on to the next match.
SceneObject* FindObjectByPath(const Scene& scene, const std::string& path) {
  std::size_t slash = path.find('/');
  std::string root = path.substr(0, slash);
  for (SceneObject* r : scene.Roots()) {
    if (r->Name() != root) continue;
    if (slash == std::string::npos) return r;
    if (SceneObject* found = r->FindByPath(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {

// The screen centre of the widget at `path`, laid out for the current frame; an error text when the
// path names nothing a tap could aim at.
std::string Aim(ScriptDriver& driver, const std::string& command, const std::string& path, std::ostream& err,
                Vector2& centre) {
  Engine& engine = driver.App().GetEngine();
  Scene& scene = engine.GetScene();
  engine.ui.Layout(scene, engine.screenSize);
  SceneObject* object = FindObjectByPath(scene, path);
  if (!object) return command + ": no object at '" + path + "'";
  const RectTransform* rect = object->GetComponent<RectTransform>();
  if (!rect) return command + ": '" + path + "' is not a widget (no RectTransform)";
  centre = rect->ScreenRect().Center();
  // Only a warning: the result stays empty, so the caller still presses at the centre.
  if (std::string problem = engine.ui.TapProblem(*object); !problem.empty()) {
    err << command << ": '" << path << "' is " << problem << "; tapping anyway" << std::endl;
  }
  return {};
}

}  // namespace

void RegisterWidgetCommands(ScriptDriver& driver, std::ostream& err, ScreenshotWriter screenshot) {
  ScriptDriver* d = &driver;
  std::ostream* e = &err;
  driver.AddCommand("tap-ui", "tap-ui PATH", [d, e](const auto& a, std::ostream&) {
    if (a.size() != 1) return std::string("usage: tap-ui PATH");
    Vector2 centre;
    if (auto problem = Aim(*d, "tap-ui", a[0], *e, centre); !problem.empty()) return problem;
    d->Press(centre, centre);
    return std::string();
  });
  driver.AddCommand("drag-ui", "drag-ui PATH DX DY", [d, e](const auto& a, std::ostream&) {
    double dx = 0, dy = 0;
    if (a.size() != 3 || !ParseDouble(a[1], dx) || !ParseDouble(a[2], dy)) return std::string("usage: drag-ui PATH DX DY");
    Vector2 centre;
    if (auto problem = Aim(*d, "drag-ui", a[0], *e, centre); !problem.empty()) return problem;
    // Screen y grows downwards, so DX 0, DY 30 from a centre at (100, 50) ends at (100, 80).
    d->Press(centre, centre + Vector2{static_cast<float>(dx), static_cast<float>(dy)});
    return std::string();
  });
  driver.AddCommand("screenshot", "screenshot FILE.png", [screenshot](const auto& a, std::ostream&) {
    if (a.size() != 1) return std::string("usage: screenshot FILE.png");
    if (!screenshot) return std::string("screenshot: this run draws nothing; use quenby --screenshot-script FILE");
    if (!screenshot(a[0])) return "screenshot: cannot write '" + a[0] + "'";
    return std::string();
  });
  driver.AddDumpSection("ui", [d] {
    Engine& engine = d->App().GetEngine();
    // A command may have changed the scene since the last frame, so the layout is redone before it
    // is described.
    engine.ui.Layout(engine.GetScene(), engine.screenSize);
    return DescribeWidgets(engine.ui);
  });
}

}  // namespace platform
