#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>

#include <SDL2/SDL_image.h>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/sdl/frame_signature.h"

namespace platform {

namespace {
constexpr double kFixedFrameSeconds = 1.0 / 60.0;

bool SameName(const char* a, const char* b) { return a && b && SDL_strcasecmp(a, b) == 0; }

// The drivers SDL falls back to when it finds no display; a window on them is never seen.
bool IsInvisibleDriver(const char* driver) { return SameName(driver, "offscreen") || SameName(driver, "dummy"); }

FramePacer::Timing PacingFor(SDL_Renderer* renderer, bool vsyncAsked) {
  FramePacer::Timing timing;
  SDL_RendererInfo info{};
  bool vsync = vsyncAsked && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  // With vsync the present call does the pacing; the floor only stops a driver that ignores it from
  // spinning, and sits below 60 Hz so it never makes a frame miss its refresh.
  if (vsync) timing.minFrameSeconds = 1.0 / 72.0;
  return timing;
}

// Whether the renderer draws through an OpenGL driver that rasterises on the processor (a machine
// without a graphics driver: a virtual machine, a remote desktop). Such a driver spends far more of
// the processor on a 2D frame than SDL's own software renderer, which draws the same pictures.
bool DrawsThroughSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || SDL_strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (name == nullptr) return false;
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"}) {
    if (SDL_strstr(name, rasteriser) != nullptr) return true;
  }
  return false;
}

double NowSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, const Resources& resources,
                                               std::string& error) {
  // Hints at normal priority: an SDL_VIDEODRIVER set in the environment still wins.
  if (options.offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The software renderer draws into the window's own pixels; without this SDL would load the
    // GL driver only to show pixels nobody sees.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL cannot start its video: ") + SDL_GetError();
    return nullptr;
  }
  SdlSubsystem video(SDL_INIT_VIDEO);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!options.offscreen && IsInvisibleDriver(driver) && !SameName(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver)) {
    error = "no display to open a window on (SDL found neither X11 nor Wayland)";
    return nullptr;
  }

  int width = std::max(options.width, 1);
  int height = std::max(options.height, 1);
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!options.offscreen) {
    flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Keep the asked proportions but leave room for the desktop's panels.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      double fit = std::min({1.0, 0.92 * usable.w / width, 0.92 * usable.h / height});
      width = std::max(1, static_cast<int>(width * fit));
      height = std::max(1, static_cast<int>(height * fit));
    }
  }
  SdlWindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags));
  if (!window) {
    error = std::string("SDL cannot open a window: ") + SDL_GetError();
    return nullptr;
  }

  SdlRendererPtr renderer;
  if (options.offscreen) {
    // Pinned to software: an accelerated offscreen renderer is the GL driver's, and its pixels
    // differ between machines.
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
  } else {
    renderer.reset(SDL_CreateRenderer(window.get(), -1,
                                      SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
    if (!renderer) {
      LogWarning(fmt::format("SDL: no accelerated renderer ({}); drawing in software", SDL_GetError()));
      renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    } else if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && DrawsThroughSoftwareGl(renderer.get())) {
      // A renderer asked for by name (SDL_RENDER_DRIVER) is kept as it is.
      renderer.reset();
      // Its pixels reach the window through the X server's shared memory, not through GL again.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
      if (renderer) LogInfo("SDL: OpenGL rasterises on the processor here; SDL's software renderer draws instead");
    }
  }
  if (!renderer) {
    error = std::string("SDL cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
  return std::unique_ptr<SdlBackend>(new SdlBackend(options, std::move(video), std::move(window), std::move(renderer),
                                                    FindFontFiles(resources.Root())));
}

namespace {

constexpr std::uint64_t kTrimAfterReleasedBytes = 8u * 1024u * 1024u;

// The process's own figures beside the drawing memory, where the system tells them.
std::string ProcessMemory() {
#ifdef __linux__
  std::string out;
  if (std::FILE* file = std::fopen("/proc/self/smaps_rollup", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
      unsigned long kb = 0;
      char name[64];
      if (std::sscanf(line, "%63[^:]: %lu kB", name, &kb) != 2) continue;
      if (std::string_view(name) == "Rss" || std::string_view(name) == "Anonymous")
        out += fmt::format("; {} {:.1f} MB", name, static_cast<double>(kb) / 1024.0);
    }
    std::fclose(file);
  }
#ifdef __GLIBC__
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks (most textures' pixels) are mapped apart from the heap's arena: both are in use.
  out += fmt::format("; heap in use {:.1f} MB ({:.1f} MB in mapped blocks)",
                     static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0),
                     static_cast<double>(heap.hblkhd) / (1024.0 * 1024.0));
#endif
  return out;
#else
  return {};
#endif
}

}  // namespace

SdlBackend::SdlBackend(const SdlOptions& options, SdlSubsystem video, SdlWindowPtr window, SdlRendererPtr renderer,
                       FontFiles fonts)
    : video_(std::move(video)),
      options_(options),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      painter_(std::make_unique<SdlScenePainter>(renderer_.get(), std::move(fonts))),
      pacer_(
          PacingFor(renderer_.get(), options.vsync), NowSeconds,
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
          [](double seconds) {
            return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0))) == 1;
          }) {
  if (!options_.offscreen) SDL_ShowWindow(window_.get());
  windowKeepsPixels_ = RendererName() == "software";
  UpdateGeometry();
  const char* stats = std::getenv("QUENBY_FRAME_STATS");
  logFrameStats_ = stats != nullptr && *stats != '\0';
}

SdlBackend::~SdlBackend() {
  // The drawing memory as the run leaves it (offscreen runs draw no stats lines while running).
  if (logFrameStats_) LogInfo("SDL: at exit: " + DrawingMemory().Describe() + ProcessMemory());
  // Textures before their renderer, the renderer before its window.
  kept_.reset();
  painter_.reset();
  renderer_.reset();
  window_.reset();
}

Vector2 SdlBackend::ScreenSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::UpdateGeometry() {
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
  Vector2 pixels = ScreenSize();
  Vector2 ratio{pointsW > 0 ? pixels.x / static_cast<float>(pointsW) : 1.0f,
                pointsH > 0 ? pixels.y / static_cast<float>(pointsH) : 1.0f};
  translator_.SetDrawableGeometry(ratio, pixels);
}

void SdlBackend::PollEvents(Input& input, ApplicationEvents& events) {
  UpdateGeometry();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_RENDER_DEVICE_RESET) {
      painter_->ReleaseTextures();
      kept_.reset();
    }
    // Exposed, resized, shown again, or the renderer lost its targets: the picture must be redrawn.
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
        event.type == SDL_RENDER_DEVICE_RESET) {
      shownSpoilt_ = true;
    }
    translator_.Translate(event, input, events);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateGeometry();
  }
  // Scripted input (offscreen screenshot runs) after the device's own.
  DeliverQueued(input, events);
}

void SdlBackend::Render(const Scene& scene, const UISystem& ui) {
  paintSeconds_ += scene.UnscaledDeltaTime();
  if (options_.offscreen) {
    ++drawnFrames_;
    painter_->Paint(scene, ui, ScreenSize(), paintSeconds_);
    SDL_RenderPresent(renderer_.get());
    return;
  }
  const double real = scene.UnscaledDeltaTime();
  sinceDrawnSeconds_ += real;
  ++statsFrames_;
#ifdef __GLIBC__
  // glibc keeps the pixels of released textures (a closed panel's, a world left) in its heap long
  // after: under a full city that is more memory than the game itself holds. Rare (once per several
  // megabytes released) and a few milliseconds at most.
  if (DrawingMemory().TakeReleased(kTrimAfterReleasedBytes)) malloc_trim(0);
#endif
  if (logFrameStats_ && (statsSeconds_ += real) >= 2.0) {
    LogInfo(fmt::format("SDL: {} of {} frames drawn in {:.1f} s ({} in part)", statsDrawn_, statsFrames_,
                        statsSeconds_, statsPartly_));
    LogInfo("SDL: " + DrawingMemory().Describe() + ProcessMemory());
    statsSeconds_ = 0.0;
    statsDrawn_ = statsFrames_ = statsPartly_ = 0;
  }
  if (!translator_.Visible()) {
    unchangedInARow_ = 0;
    return;
  }
  const Vector2 size = ScreenSize();
  const SDL_Rect screen{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
  DrawnFrame next = DescribeFrame(scene, ui, size, painter_.get());
  std::vector<SDL_Rect> boxes{screen};
  if (shown_ && !shownSpoilt_ && sinceDrawnSeconds_ < kRedrawUnchangedAfterSeconds) {
    boxes = DamageBetween(*shown_, next, screen);
    boxes.insert(boxes.end(), provisionalBoxes_.begin(), provisionalBoxes_.end());
    MergeOverlappingBoxes(boxes);
    // An unchanged picture is left on screen; the game itself still ran this frame.
    if (boxes.empty()) {
      ++unchangedFrames_;
      ++unchangedInARow_;
      return;
    }
  }
  unchangedInARow_ = 0;
  const bool whole = boxes.size() == 1 && SDL_RectEquals(&boxes[0], &screen);
  if (whole) {
    sinceDrawnSeconds_ = 0.0;
    boxes.clear();
  } else {
    ++partlyDrawnFrames_;
    ++statsPartly_;
  }
  shown_ = std::move(next);
  shownSpoilt_ = false;
  ++statsDrawn_;
  ++drawnFrames_;
  PaintKept(scene, ui, boxes);
  provisionalBoxes_.clear();
  if (painter_->LastPaintWasProvisional()) {
    provisionalBoxes_ = boxes.empty() ? std::vector<SDL_Rect>{screen} : boxes;
  }
}

void SdlBackend::PaintKept(const Scene& scene, const UISystem& ui, const std::vector<SDL_Rect>& boxes) {
  const Vector2 size = ScreenSize();
  if (windowKeepsPixels_) {
    painter_->Paint(scene, ui, size, paintSeconds_, boxes);
    SDL_RenderPresent(renderer_.get());
    return;
  }
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  if (!kept_ || keptWidth_ != width || keptHeight_ != height) {
    keptWidth_ = width;
    keptHeight_ = height;
    kept_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  std::max(width, 1), std::max(height, 1)));
    CountTexture(kept_.get(), MemoryKind::Screen);
    if (kept_) {
      SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(kept_.get(), SDL_ScaleModeNearest);
    }
    if (!boxes.empty()) {
      // A new picture holds nothing yet: all of it is drawn.
      PaintKept(scene, ui, {});
      return;
    }
  }
  if (!kept_ || SDL_SetRenderTarget(renderer_.get(), kept_.get()) != 0) {
    painter_->Paint(scene, ui, size, paintSeconds_);
    SDL_RenderPresent(renderer_.get());
    return;
  }
  painter_->Paint(scene, ui, size, paintSeconds_, boxes);
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  SDL_RenderCopy(renderer_.get(), kept_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

double SdlBackend::WaitForNextFrame() {
  if (options_.offscreen) return kFixedFrameSeconds;
  WindowActivity activity = translator_.Activity();
  if (activity == WindowActivity::Active && unchangedInARow_ >= kStillAfterUnchangedFrames) {
    activity = WindowActivity::Still;
  }
  return pacer_.WaitForNextFrame(activity);
}

std::optional<PixelImage> SdlBackend::CapturePixels() const {
  static_assert(sizeof(Color32) == 4, "pixels are read as four bytes, R G B A");
  Vector2 size = ScreenSize();
  PixelImage image;
  image.width = static_cast<int>(size.x);
  image.height = static_cast<int>(size.y);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  if (image.pixels.empty() ||
      SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4) != 0) {
    return std::nullopt;
  }
  return image;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file) const {
  auto image = CapturePixels();
  if (!image) {
    LogError(fmt::format("SDL: cannot read the frame back for '{}': {}", file.string(), SDL_GetError()));
    return false;
  }
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32,
                                                           image->width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
    LogError(fmt::format("SDL: cannot write the screenshot '{}': {}", file.string(), SDL_GetError()));
    return false;
  }
  return true;
}

std::string SdlBackend::VideoDriverName() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

std::string SdlBackend::RendererName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name ? info.name : "";
}

}  // namespace platform
