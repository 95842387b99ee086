#pragma once
// Sprite: a picture loaded by resource path. Only its size is read here (from the PNG header or
// the SVG's width and height); renderers decode the pixels themselves and cache them. A sprite
// made in code carries its pixels instead (PixelPicture).
// World size = pixel size / pixelsPerUnit, with the pivot in the middle.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/vector.h"
#include "platform/scene/pixel_picture.h"
#include "platform/resources/resources.h"

namespace platform {

struct Sprite {
  std::string path;               // resource path, e.g. "Sprites/tile_green"
  std::filesystem::path file;     // the file it came from; empty for sprites made in code
  int pixelWidth = 0;
  int pixelHeight = 0;
  float pixelsPerUnit = 100.0f;
  // Pixels made in code (no file); null for pictures read from a file.
  std::shared_ptr<const PixelPicture> pixels;

  Vector2 WorldSize() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Loads sprites once per path. A missing or unreadable picture gives null and one log line.
class SpriteLibrary {
 public:
  explicit SpriteLibrary(const Resources& resources) : resources_(resources) {}

  SpriteRef Load(std::string_view path);

 private:
  const Resources& resources_;
  std::unordered_map<std::string, SpriteRef> cache_;
};

// Reads the pixel size of a PNG or SVG file; false when the file is neither or is damaged.
bool ReadPictureSize(const std::filesystem::path& file, int& width, int& height);

}  // namespace platform
