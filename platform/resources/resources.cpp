/*
 * Maps extensionless resource paths to files under one root folder and reads them. A path must
 * pass a containment check before the disk is searched, and extensions are then tried in the
 * caller's order, so that order decides which file wins when several share a name. Missing files
 * and refused paths both come back as an empty optional.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

Resources::Resources(fs::path root) : root_(std::move(root)) {}

// The environment value wins without a check that the folder exists. Otherwise the search tries
// the executable's folder and up to five parents, stopping early at the filesystem root, whose
// parent is itself.
fs::path Resources::DefaultRoot(const fs::path& executable) {
  if (const char* env = std::getenv("QUENBY_RESOURCES"); env && *env) return env;
  std::error_code ec;
  fs::path dir = fs::weakly_canonical(executable, ec).parent_path();
  for (int depth = 0; depth < 6 && !dir.empty(); ++depth) {
    if (fs::is_directory(dir / "resources", ec)) return dir / "resources";
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return fs::current_path(ec) / "resources";
}

namespace {
// A resource path stays inside the folder: relative, without "..".
bool IsContained(std::string_view path) {
  // The backslash is tested by hand because POSIX paths treat it as an ordinary character.
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  fs::path p{std::string(path)};
  if (p.has_root_name() || p.has_root_directory()) return false;
  // Whole components are compared, so "a..b" passes while "a/../b" is refused even though it would
  // stay inside.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}
}  // namespace

std::optional<fs::path> Resources::Resolve(std::string_view path,
                                           std::initializer_list<std::string_view> extensions) const {
  if (!IsContained(path)) return std::nullopt;
  std::error_code ec;
  fs::path base = root_ / fs::path(std::string(path));
  for (std::string_view ext : extensions) {
    fs::path candidate = base;
    // Appends instead of replacing an extension: "level.1" with ".json" becomes "level.1.json".
    candidate += std::string(ext);
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto file = Resolve(path, {".json", ".txt", ""});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

bool Resources::HasText(std::string_view path) const { return Resolve(path, {".json", ".txt", ""}).has_value(); }

std::optional<std::vector<std::pair<std::string, std::string>>> Resources::LoadAllTexts(
    std::string_view folder) const {
  if (!IsContained(folder)) return std::nullopt;
  std::error_code ec;
  fs::path dir = root_ / fs::path(std::string(folder));
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension();
    if (ext != ".json" && ext != ".txt") continue;
    std::string resourcePath = std::string(folder);
    if (!resourcePath.empty() && resourcePath.back() != '/') resourcePath += '/';
    resourcePath += entry.path().stem().string();
    if (auto text = ReadFile(entry.path())) out.emplace_back(resourcePath, std::move(*text));
  }
  // Directory iteration order is unspecified, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<fs::path> Resources::ResolveSprite(std::string_view path) const {
  // The empty extension comes first, so a path that already names its file, such as "tile.png",
  // matches as is.
  return Resolve(path, {"", ".png", ".svg"});
}

std::optional<fs::path> Resources::ResolveSound(std::string_view path) const {
  return Resolve(path, {"", ".ogg", ".wav", ".mp3"});
}

}  // namespace platform
