#pragma once
// FrameSignature: a 64-bit digest of everything the painters read to draw a frame — the screen
// size, each drawing camera's view, every drawn sprite and text (picture, pose, colour, words,
// style) and every widget drawing item with its image or text settings. Two frames with the same
// signature draw the same pixels, so the window skips drawing a frame whose signature did not
// change. Particle effects move with time alone: a frame showing one has no signature (draw it).

#include <cstdint>
#include <optional>

#include "platform/core/vector.h"

namespace platform {

class Scene;
class UISystem;

std::optional<std::uint64_t> FrameSignature(const Scene& scene, const UISystem& ui, Vector2 screenSize);

}  // namespace platform
