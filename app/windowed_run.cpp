// Windowed and screenshot runs through the SDL backend.
#include <cstdio>

#include "app/session.h"

int RunWindowed(const AppOptions&, platform::Engine&) {
  std::fprintf(stderr, "quenby: the window backend is not built yet; run with --headless\n");
  return 2;
}

int RunScreenshot(const AppOptions&, platform::Engine&) {
  std::fprintf(stderr, "quenby: the window backend is not built yet; run with --headless\n");
  return 2;
}
