#pragma once
// MemoryLedger: the bytes held by live drawing resources, by kind, for the memory report.
//
// The software renderer keeps every texture as plain heap pixels and SDL_ttf's faces and glyph
// caches are heap too, so the process's own figures cannot tell them apart from the game's. Each
// resource is entered when made and struck out when freed; keys are the resource's address, and
// striking out an address never entered is ignored (a resource made before counting started).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

enum class MemoryKind : std::uint8_t { Sprite, Text, Panel, Screen, Font, Count };

class MemoryLedger {
 public:
  struct Total {
    std::size_t count = 0;
    std::uint64_t bytes = 0;
  };

  // Enters (or re-enters with its new size) the resource at `key`.
  void Enter(const void* key, MemoryKind kind, std::uint64_t bytes);
  void Strike(const void* key);

  Total Of(MemoryKind kind) const { return totals_[static_cast<std::size_t>(kind)]; }
  // Every kind but fonts: the pixels of the live textures.
  Total Textures() const;
  // The most texture bytes live at once since the ledger was made.
  std::uint64_t PeakTextureBytes() const { return peakTextureBytes_; }

  // Whether at least `threshold` bytes were struck out since it last answered yes: the allocator
  // keeps freed pixels mapped, and the caller then hands them back to the system.
  bool TakeReleased(std::uint64_t threshold);

  // One line: "textures N (X MB: sprites .., text .., panels .., screen ..; peak ..), fonts N (X MB)".
  std::string Describe() const;

 private:
  struct Entry {
    MemoryKind kind;
    std::uint64_t bytes;
  };
  std::unordered_map<const void*, Entry> entries_;
  std::array<Total, static_cast<std::size_t>(MemoryKind::Count)> totals_{};
  std::uint64_t peakTextureBytes_ = 0;
  std::uint64_t releasedBytes_ = 0;
};

// The one ledger of the drawing resources of this process (SDL objects are process-wide too).
MemoryLedger& DrawingMemory();

}  // namespace platform
