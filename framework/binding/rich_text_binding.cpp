/*
 * Hands the format and value to ComputeRichTextDisplay and applies the result, looking up
 * referenced texts in the binding's context.
 */
#include "framework/binding/rich_text_binding.h"

#include "framework/binding/rich_text_display.h"

DataValue RichTextBinding::LoadResource(std::string_view contextPath) {
  if (!ComponentContext()) return {};
  return DataValue(ComponentContext()->GetValue<std::string>(contextPath));
}

void RichTextBinding::OnValueChanged(const std::string& value) {
  if (component == nullptr) return;
  const RichTextDisplay display = ComputeRichTextDisplay(formatString, value, [this](std::string_view textPath) {
    return ComponentContext() ? ComponentContext()->GetValue<std::string>(textPath) : std::string();
  });
  component->SetEnabled(display.textEnabled);
  // An unset text leaves the widget's current text in place; an unset containerShown likewise
  // leaves the container as it is.
  if (display.text) component->text = *display.text;
  if (platform::SceneObject* box = container.Get(); box != nullptr && display.containerShown) {
    box->SetActive(*display.containerShown);
  }
}
