/*
 * Fills the format with the value, then picks what to show: the text a filled reference points at,
 * the raw value or the filled format.
 */
#include "framework/binding/rich_text_display.h"

#include "framework/binding/resource_reference.h"
#include "framework/binding/value_format.h"

RichTextDisplay ComputeRichTextDisplay(std::string_view formatString, const std::optional<std::string>& value,
                                       const std::function<std::string(std::string_view)>& readText) {
  RichTextDisplay display;
  if (!value || value->empty()) return display;
  display.textEnabled = true;
  std::string formatted = FormatWithValue(formatString, *value);
  if (const auto referenced = ReferencedPath(formatted)) {
    // A null reader counts as empty text, so the container hides and the text is set to empty
    // instead of being left alone.
    std::string text = readText ? readText(*referenced) : std::string();
    display.containerShown = !text.empty();
    display.text = std::move(text);
    return display;
  }
  display.text = formatString == "1" ? *value : std::move(formatted);
  return display;
}
