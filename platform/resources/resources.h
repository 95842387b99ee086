#pragma once
// Resources: files under the resources folder, addressed by a path without extension, the way
// content refers to them ("Data/gameConfig", "Prefabs/Grid/tile", "Sprites/tile_green").
//
// The folder is found from --resources, else $QUENBY_RESOURCES, else "resources" beside the
// executable or one of its parent folders (so a build tree finds the checkout's folder).

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // The folder to use when nothing was given on the command line.
  static std::filesystem::path DefaultRoot(const std::filesystem::path& executable);

  const std::filesystem::path& Root() const { return root_; }

  // The file for `path` with the first extension that exists (an exact match first), or nothing.
  // Paths that would leave the resources folder ("..", absolute) resolve to nothing.
  std::optional<std::filesystem::path> Resolve(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) const;

  // Text documents: ".json", ".txt", or no extension.
  std::optional<std::string> LoadText(std::string_view path) const;
  bool HasText(std::string_view path) const;
  // Every text document directly in a folder, as (resource path, text), sorted by path; nothing
  // when the folder does not exist.
  std::optional<std::vector<std::pair<std::string, std::string>>> LoadAllTexts(std::string_view folder) const;

  // Sprite pictures (".png" or ".svg") and sound clips (".ogg", ".wav", ".mp3").
  std::optional<std::filesystem::path> ResolveSprite(std::string_view path) const;
  std::optional<std::filesystem::path> ResolveSound(std::string_view path) const;

 private:
  std::filesystem::path root_;
};

// Reads a whole file; nothing when it cannot be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace platform
