#include "platform/sdl/font_files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

FontFiles FindFontFiles(const fs::path& resourcesRoot) {
  std::vector<fs::path> shipped;
  std::error_code ec;
  for (fs::directory_iterator it(resourcesRoot / "Fonts", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".ttf") shipped.push_back(it->path());
  }
  std::sort(shipped.begin(), shipped.end());
  FontFiles files;
  for (const fs::path& f : shipped) {
    bool bold = f.filename().string().find("Bold") != std::string::npos;
    fs::path& slot = bold ? files.bold : files.regular;
    if (slot.empty()) slot = f;
  }
  if (!files.regular.empty()) return files;
  if (!files.bold.empty()) return {files.bold, files.bold};

  const fs::path system = "/usr/share/fonts/truetype/dejavu";
  if (fs::is_regular_file(system / "DejaVuSans.ttf", ec)) files.regular = system / "DejaVuSans.ttf";
  if (fs::is_regular_file(system / "DejaVuSans-Bold.ttf", ec)) files.bold = system / "DejaVuSans-Bold.ttf";
  if (files.regular.empty()) files.regular = files.bold;
  return files;
}

}  // namespace platform
