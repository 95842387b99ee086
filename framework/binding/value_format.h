#pragma once
// Fills the "{0}" placeholders of a binding's format text (index paths, rich-text formats) with a
// value's text. Other braces are left as they are, so a format never fails on a stray brace.

#include <string>
#include <string_view>

std::string FormatWithValue(std::string_view format, std::string_view value);
