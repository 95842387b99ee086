#include "framework/common/json_fields.h"

#include <string>

namespace {

// Line and column (both from 1) of a byte offset, for messages a content author can act on.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// nlohmann reports the byte after the offending one and prefixes its own error kind; keep only
// the description after the last ": ".
std::string ShortReason(const std::string& what) {
  const auto colon = what.rfind(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

struct TooDeep {};

}  // namespace

nlohmann::json ParseJsonText(std::string_view text, std::string_view documentName, std::size_t maxDepth,
                             std::size_t maxBytes) {
  const std::string document(documentName);
  if (text.size() > maxBytes) {
    throw JsonReadError({}, document + ": the text is " + std::to_string(text.size()) + " bytes, more than the " +
                                std::to_string(maxBytes) + " allowed");
  }
  // `depth` counts the containers around the one being opened, so the outermost is 0.
  auto limitDepth = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens =
        event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
    if (opens && static_cast<std::size_t>(depth) >= maxDepth) throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), limitDepth, /*allow_exceptions=*/true,
                                 /*ignore_comments=*/false);
  } catch (const TooDeep&) {
    throw JsonReadError({}, document + ": nested more than " + std::to_string(maxDepth) + " levels deep");
  } catch (const nlohmann::json::parse_error& e) {
    const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    const auto [line, column] = LineAndColumn(text, offset);
    throw JsonReadError({}, document + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                                ShortReason(e.what()));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double is a range error of the parser, not a parse error.
    throw JsonReadError({}, document + ": " + ShortReason(e.what()));
  }
}
