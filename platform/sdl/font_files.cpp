/*
 * Chooses the regular and bold TrueType files by what exists on disk. FindFontFiles sorts the
 * fonts under Fonts, splits them by file name, and turns to the system list only when that folder
 * yields none.
 */
#include "platform/sdl/font_files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

std::vector<FontFiles> DefaultSystemFonts() {
  const fs::path quicksand = "/usr/share/fonts/truetype/quicksand";
  const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
  return {{quicksand / "Quicksand-Medium.ttf", quicksand / "Quicksand-Bold.ttf"},
          {dejavu / "DejaVuSans.ttf", dejavu / "DejaVuSans-Bold.ttf"}};
}

FontFiles FindFontFiles(const fs::path& resourcesRoot, const std::vector<FontFiles>& systemFonts) {
  std::vector<fs::path> shipped;
  std::error_code ec;
  // A missing Fonts folder sets ec rather than throwing, so the loop is skipped and the system
  // faces get their turn.
  for (fs::directory_iterator it(resourcesRoot / "Fonts", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".ttf") shipped.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the same file win on every run.
  std::sort(shipped.begin(), shipped.end());
  FontFiles files;
  for (const fs::path& f : shipped) {
    bool bold = f.filename().string().find("Bold") != std::string::npos;
    fs::path& slot = bold ? files.bold : files.regular;
    if (slot.empty()) slot = f;
  }
  if (!files.regular.empty()) return files;
  if (!files.bold.empty()) return {files.bold, files.bold};

  for (const FontFiles& face : systemFonts) {
    if (!fs::is_regular_file(face.regular, ec)) continue;
    FontFiles found{face.regular, {}};
    if (fs::is_regular_file(face.bold, ec)) found.bold = face.bold;
    return found;
  }
  return {};
}

}  // namespace platform
