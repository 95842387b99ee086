#pragma once
// SdlBackend: the game in a window — SDL video, input and frame pacing around SdlScenePainter —
// or, with SdlOptions::offscreen, in no visible window at all for screenshots and tests.
//
// The window is resizable and high-DPI aware: the screen size the game sees is the drawable size
// in pixels, and pointer positions are converted to it. Frames are paced to at most 60 a second
// (vsync where the renderer offers it); while the window is hidden, minimised or without focus, or
// focused while nothing on it changes, the loop waits for events between fewer frames, and a
// hidden window is not drawn. Where OpenGL would rasterise on the processor, SDL's own software
// renderer draws instead.

#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/scriptable_backend.h"
#include "platform/resources/resources.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/pixel_image.h"
#include "platform/sdl/sdl_event_translator.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_options.h"
#include "platform/sdl/sdl_scene_painter.h"

namespace platform {

class SdlBackend : public ScriptableBackend {
 public:
  // Null, with `error` saying why, when SDL cannot open a window (no display, for instance).
  static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, const Resources& resources, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  Vector2 ScreenSize() const override;
  void PollEvents(Input& input, ApplicationEvents& events) override;
  void Render(const Scene& scene, const UISystem& ui) override;
  double WaitForNextFrame() override;

  // The frame drawn last. Exact with the software renderer of offscreen runs; a window's
  // accelerated renderer may no longer hold it after it was shown.
  std::optional<PixelImage> CapturePixels() const;
  // Writes the frame drawn last as a PNG; false (and one log line) when it cannot.
  bool SaveScreenshot(const std::filesystem::path& file) const;

  // The SDL video driver and renderer in use ("offscreen", "software").
  std::string VideoDriverName() const;
  std::string RendererName() const;
  const SdlScenePainter& Painter() const { return *painter_; }

  // Frames the window drew and frames it left as they were (nothing on screen had changed).
  std::uint64_t DrawnFrames() const { return drawnFrames_; }
  std::uint64_t UnchangedFrames() const { return unchangedFrames_; }

  // A window frame whose picture did not change (the same pieces drawn, no window event since) is
  // not drawn again; one where only some pieces changed is drawn again only in their boxes, on a
  // picture of the screen kept in a texture. The whole screen is drawn again at least once every
  // this many seconds of real time.
  static constexpr double kRedrawUnchangedAfterSeconds = 5.0;
  // After this many frames in a row that changed nothing on screen, a focused window runs its
  // frames at the pacer's still rate until something changes or an event comes.
  static constexpr int kStillAfterUnchangedFrames = 3;
  // Frames drawn again only in part (counted in DrawnFrames too).
  std::uint64_t PartlyDrawnFrames() const { return partlyDrawnFrames_; }

 private:
  SdlBackend(const SdlOptions& options, SdlSubsystem video, SdlWindowPtr window, SdlRendererPtr renderer,
             FontFiles fonts);
  void UpdateGeometry();

  // Declared first so the video subsystem stops after everything made with it is gone.
  SdlSubsystem video_;
  SdlOptions options_;
  SdlWindowPtr window_;
  SdlRendererPtr renderer_;
  std::unique_ptr<SdlScenePainter> painter_;
  SdlEventTranslator translator_;
  FramePacer pacer_;
  double paintSeconds_ = 0.0;
  // Draws into the kept picture of the screen (made at the screen's size when missing) and shows it;
  // the whole of it without boxes. Draws straight to the window when no such texture can be made.
  void PaintKept(const Scene& scene, const UISystem& ui, const std::vector<SDL_Rect>& boxes);

  // What the window shows: the pieces of the frame drawn last, whether a window event since may
  // have spoilt it, and the real time since it was drawn in full.
  std::optional<DrawnFrame> shown_;
  SdlTexturePtr kept_;
  int keptWidth_ = 0, keptHeight_ = 0;
  bool shownSpoilt_ = true;
  // The software renderer draws into the window's own pixels, which stay as they were between
  // frames: it draws the boxes there, with no kept picture.
  bool windowKeepsPixels_ = false;
  int unchangedInARow_ = 0;
  // The boxes drawn last when something in them was drawn provisionally: drawn again next frame.
  std::vector<SDL_Rect> provisionalBoxes_;
  std::uint64_t partlyDrawnFrames_ = 0;
  double sinceDrawnSeconds_ = 0.0;
  std::uint64_t drawnFrames_ = 0;
  std::uint64_t unchangedFrames_ = 0;
  // QUENBY_FRAME_STATS set: a log line every few seconds with the frames drawn and left.
  bool logFrameStats_ = false;
  double statsSeconds_ = 0.0;
  std::uint64_t statsDrawn_ = 0, statsFrames_ = 0, statsPartly_ = 0;
};

}  // namespace platform
