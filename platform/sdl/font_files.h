#pragma once
// FontFiles: which TrueType files draw text.

#include <filesystem>

namespace platform {

struct FontFiles {
  std::filesystem::path regular;  // empty when no font was found
  std::filesystem::path bold;     // empty: bold text is emboldened from the regular face
};

// Fonts shipped with the game (<resources>/Fonts/*.ttf, the first by name; one with "Bold" in its
// name serves bold text) win over the system's DejaVu Sans (Debian's fonts-dejavu-core).
FontFiles FindFontFiles(const std::filesystem::path& resourcesRoot);

}  // namespace platform
