#include "platform/ui/widget_dump.h"

#include <fmt/format.h>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {
const char* KindOf(const SceneObject& o) {
  if (o.GetComponent<Toggle>()) return "Toggle";
  if (o.GetComponent<Button>()) return "Button";
  if (o.GetComponent<ScrollRect>()) return "ScrollRect";
  if (o.GetComponent<Text>()) return "Text";
  if (o.GetComponent<Image>()) return "Image";
  return nullptr;
}
}  // namespace

std::string DescribeWidgets(const UISystem& ui) {
  std::string out;
  for (const UISystem::WidgetEntry& w : ui.Widgets()) {
    const char* kind = KindOf(*w.object);
    if (!kind) continue;
    out += fmt::format("{} {} [{:.0f} {:.0f} {:.0f} {:.0f}]", UISystem::PathOf(*w.object), kind, w.rect.x, w.rect.y,
                       w.rect.width, w.rect.height);
    if (const Text* t = w.object->GetComponent<Text>(); t && t->Enabled()) {
      std::string escaped;
      for (char c : t->text) {
        if (c == '\n') escaped += "\\n";
        else if (c == '"') escaped += "\\\"";
        else escaped += c;
      }
      out += fmt::format(" text=\"{}\"", escaped);
    }
    if (const Selectable* s = w.object->GetComponent<Selectable>()) out += fmt::format(" interactable={}", s->IsInteractable() ? 1 : 0);
    if (const Toggle* t = w.object->GetComponent<Toggle>()) out += fmt::format(" on={}", t->IsOn() ? 1 : 0);
    if (w.alpha < 1.0f) out += fmt::format(" alpha={:.2f}", w.alpha);
    out += '\n';
  }
  return out;
}

}  // namespace platform
