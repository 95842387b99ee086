#pragma once
// Resource references in binding values: a text "@Sprites/icon_gold" names the resource at
// "Sprites/icon_gold". Only paths that stay inside the resources folder are references at all:
// absolute paths, drive letters, backslashes and "." or ".." segments are refused, so a value can
// never make a binding read anything outside resources/.

#include <optional>
#include <string_view>

inline constexpr char kResourceReferencePrefix = '@';

inline bool IsResourceReference(std::string_view text) {
  return !text.empty() && text.front() == kResourceReferencePrefix;
}

// Whether `path` is a relative resource path made of plain segments.
bool IsSafeResourcePath(std::string_view path);

// The path after the prefix when `text` is a reference; nothing otherwise.
inline std::optional<std::string_view> ReferencedPath(std::string_view text) {
  if (!IsResourceReference(text)) return std::nullopt;
  return text.substr(1);
}
