/*
 * Splits tagged text into coloured runs with a stack of colours whose bottom entry is the base
 * colour. Text gathers in `current` and is flushed in the top colour before a tag changes the
 * stack. StripRichText joins the runs' text.
 */
#include "platform/scene/rich_text.h"

namespace platform {

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{base};
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    // Neighbouring runs of equal colour are merged.
    if (!runs.empty() && runs.back().color == stack.back()) {
      runs.back().text += current;
    } else {
      runs.push_back({current, stack.back()});
    }
    current.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::string_view rest = text.substr(i);
      // A closing tag with nothing open stays as text, so the base colour is never popped.
      if (rest.starts_with("</color>") && stack.size() > 1) {
        flush();
        stack.pop_back();
        i += 8;
        continue;
      }
      if (rest.starts_with("<color=")) {
        auto close = rest.find('>');
        if (close != std::string_view::npos) {
          // For "<color=#FF0000>" close is 14, so the value is the 7 characters from 7 and i moves
          // on by 15.
          std::string_view value = rest.substr(7, close - 7);
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
          if (auto c = ParseHtmlColor(value)) {
            flush();
            stack.push_back(c->ToColor());
            i += close + 1;
            continue;
          }
        }
      }
    }
    current += text[i];
    ++i;
  }
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const auto& run : ParseRichText(text, Color::White())) out += run.text;
  return out;
}

}  // namespace platform
