/*
 * Finds the pixel size of PNG and SVG pictures without decoding them, and keeps one shared Sprite
 * per resource path. SpriteLibrary::Load resolves the path to a file, ReadPictureSize picks the
 * reader by file extension, and the outcome, null included, goes into the cache. The readers
 * report failure by returning false, and Load does the logging.
 */
#include "platform/scene/sprite.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"

namespace platform {

namespace {

bool ReadPngSize(const std::string& bytes, int& width, int& height) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes cover all that is read: the 8-byte signature, the first chunk's length and type, then
  // width at offset 16 and height at 20.
  if (bytes.size() < 24) return false;
  for (int i = 0; i < 8; ++i) {
    if (static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]) != kSignature[i]) return false;
  }
  if (bytes.compare(12, 4, "IHDR") != 0) return false;
  // PNG stores numbers with the high byte first, so bytes 0, 0, 1, 0 give 256. Each char goes
  // through unsigned char, or a byte above 127 could be sign-extended and spoil the sum.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3]));
  };
  width = static_cast<int>(be32(16));
  height = static_cast<int>(be32(20));
  return width > 0 && height > 0;
}

// The value of `name="..."` in an element's tag, where the name follows white space (so "width"
// is not found inside "stroke-width"); empty when absent. One scan, no pattern to build.
std::string_view SvgAttribute(std::string_view tag, std::string_view name) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !isSpace(tag[at - 1])) continue;
    std::size_t i = at + name.size();
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '"') continue;
    const std::size_t close = tag.find('"', i + 1);
    if (close == std::string_view::npos) continue;
    return tag.substr(i + 1, close - i - 1);
  }
  return {};
}

// The <svg> element's width and height (plain numbers or px), else its viewBox size.
bool ReadSvgSize(const std::string& text, int& width, int& height) {
  auto start = text.find("<svg");
  if (start == std::string::npos) return false;
  auto end = text.find('>', start);
  if (end == std::string::npos) return false;
  const std::string_view tag = std::string_view(text).substr(start, end - start);
  // strtod stops at the first character that is not part of a number, so "64px" reads as 64; text
  // with no leading number gives 0.
  auto number = [](std::string_view s) { return s.empty() ? 0.0 : std::strtod(std::string(s).c_str(), nullptr); };
  double w = number(SvgAttribute(tag, "width"));
  double h = number(SvgAttribute(tag, "height"));
  // One missing size is enough to take both from the viewBox, which keeps the proportions: "0 0
  // 128 64" gives 128 by 64. Four numbers separated by white space are needed.
  if (w <= 0 || h <= 0) {
    const std::string box(SvgAttribute(tag, "viewBox"));
    double x = 0, y = 0;
    if (std::sscanf(box.c_str(), "%lf %lf %lf %lf", &x, &y, &w, &h) != 4) return false;
  }
  // Sizes are rounded to whole pixels, so 12.5 becomes 13, while 0.4 becomes 0 and is refused
  // below.
  width = static_cast<int>(std::lround(w));
  height = static_cast<int>(std::lround(h));
  return width > 0 && height > 0;
}

}  // namespace

bool ReadPictureSize(const std::filesystem::path& file, int& width, int& height) {
  auto bytes = ReadFile(file);
  if (!bytes) return false;
  // The comparison is exact, so any other extension, ".SVG" too where case is kept, is read as
  // PNG.
  if (file.extension() == ".svg") return ReadSvgSize(*bytes, width, height);
  return ReadPngSize(*bytes, width, height);
}

SpriteRef SpriteLibrary::Load(std::string_view path) {
  std::string key(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  SpriteRef result;
  auto file = resources_.ResolveSprite(path);
  auto sprite = std::make_shared<Sprite>();
  sprite->path = key;
  if (!file) {
    LogError(fmt::format("RESOURCE: sprite '{}' not found under {}", key, resources_.Root().string()));
  } else if (!ReadPictureSize(*file, sprite->pixelWidth, sprite->pixelHeight)) {
    LogError(fmt::format("RESOURCE: cannot read the picture size of '{}'", file->string()));
  } else {
    sprite->file = *file;
    result = sprite;
  }
  // Failures are cached as null too, so asking again for a missing picture neither searches the
  // disk nor logs a second time.
  cache_.emplace(key, result);
  return result;
}

}  // namespace platform
