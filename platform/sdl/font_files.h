#pragma once
// FontFiles: which TrueType files draw text.

#include <filesystem>
#include <vector>

namespace platform {

struct FontFiles {
  std::filesystem::path regular;  // empty when no font was found
  std::filesystem::path bold;     // empty: bold text is emboldened from the regular face
};

// The system faces tried in order when the game ships none: the rounded Quicksand (Debian's
// fonts-quicksand; its Medium weight serves regular text, as the Regular weight is too thin to read
// on a small phone screen), then DejaVu Sans (fonts-dejavu-core).
std::vector<FontFiles> DefaultSystemFonts();

// Fonts shipped with the game (<resources>/Fonts/*.ttf, the first by name; one with "Bold" in its
// name serves bold text) win over the first of `systemFonts` whose regular file exists.
FontFiles FindFontFiles(const std::filesystem::path& resourcesRoot,
                        const std::vector<FontFiles>& systemFonts = DefaultSystemFonts());

}  // namespace platform
