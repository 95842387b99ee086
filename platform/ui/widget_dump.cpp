/*
 * Turns the widget list of the last layout into a JSON array, naming each object by its most
 * telling component and leaving out fully transparent ones and those of no known kind.
 */
#include "platform/ui/widget_dump.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {
// The order decides for objects with several components: a button that also has an image is
// reported as Button.
const char* KindOf(const SceneObject& o) {
  if (o.GetComponent<Toggle>()) return "Toggle";
  if (o.GetComponent<Button>()) return "Button";
  if (o.GetComponent<ScrollRect>()) return "ScrollRect";
  if (o.GetComponent<Slider>()) return "Slider";
  if (o.GetComponent<Text>()) return "Text";
  if (o.GetComponent<Image>()) return "Image";
  return nullptr;
}

float Tidy(float v) { return std::round(v * 10.0f) / 10.0f; }
}  // namespace

nlohmann::json DescribeWidgets(const UISystem& ui) {
  nlohmann::json out = nlohmann::json::array();
  for (const UISystem::WidgetEntry& w : ui.Widgets()) {
    const char* kind = KindOf(*w.object);
    if (!kind || w.alpha <= 0.0f) continue;
    nlohmann::json entry{{"path", UISystem::PathOf(*w.object)},
                         {"kind", kind},
                         {"rect", {Tidy(w.rect.x), Tidy(w.rect.y), Tidy(w.rect.width), Tidy(w.rect.height)}}};
    if (const Text* t = w.object->GetComponent<Text>(); t && t->Enabled()) entry["text"] = t->text;
    if (const Selectable* s = w.object->GetComponent<Selectable>()) entry["interactable"] = s->IsInteractable();
    if (const Toggle* t = w.object->GetComponent<Toggle>()) entry["on"] = t->IsOn();
    // Scaling by 100 around Tidy keeps three decimals instead of one: 0.12345 becomes 12.345, then
    // 12.3, then 0.123.
    if (const Slider* s = w.object->GetComponent<Slider>()) entry["value"] = Tidy(s->Value() * 100.0f) / 100.0f;
    if (w.alpha < 1.0f) entry["alpha"] = Tidy(w.alpha * 100.0f) / 100.0f;
    // An object without width or height is marked too, as its intersection is empty.
    if (w.clip.Intersect(w.rect).Empty()) entry["clipped"] = true;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace platform
