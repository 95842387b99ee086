#pragma once
// What a rich-text binding shows for a value: the text widget on or off, the text, and whether its
// container shows. Kept apart from the widget so the rules read (and test) on their own.
//
// - A missing or empty value switches the text widget off; nothing else changes.
// - Otherwise the widget is on and `formatString` is filled with the value ("{0}").
// - A filled format that is a reference ("@ui.popup.title") shows the text at that context path;
//   when that text is empty the container (if any) hides, and it shows again once there is text.
// - A format of exactly "1" shows the raw value; any other shows the filled format.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct RichTextDisplay {
  bool textEnabled = false;
  std::optional<std::string> text;     // nothing: leave the text as it is
  std::optional<bool> containerShown;  // nothing: leave the container as it is
};

// `readText` reads a text at a context path.
RichTextDisplay ComputeRichTextDisplay(std::string_view formatString, const std::optional<std::string>& value,
                                       const std::function<std::string(std::string_view)>& readText);
