/*
 * Keeps running totals per resource kind beside a map from address to size, so a freed resource
 * can be subtracted by its address alone. Enter and Strike keep the two in step and gather the
 * peak and the released bytes on the way.
 */
#include "platform/sdl/memory_ledger.h"

#include <fmt/format.h>

namespace platform {

void MemoryLedger::Enter(const void* key, MemoryKind kind, std::uint64_t bytes) {
  // Without this an address already entered would be counted twice, and emplace would keep the old
  // entry. The old size counts as released.
  Strike(key);
  entries_.emplace(key, Entry{kind, bytes});
  Total& total = totals_[static_cast<std::size_t>(kind)];
  ++total.count;
  total.bytes += bytes;
  if (kind != MemoryKind::Font && Textures().bytes > peakTextureBytes_) peakTextureBytes_ = Textures().bytes;
}

void MemoryLedger::Strike(const void* key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  Total& total = totals_[static_cast<std::size_t>(it->second.kind)];
  --total.count;
  total.bytes -= it->second.bytes;
  releasedBytes_ += it->second.bytes;
  entries_.erase(it);
}

bool MemoryLedger::TakeReleased(std::uint64_t threshold) {
  // A no keeps the tally: with threshold 100, releases of 60 and 50 answer yes after the second
  // and start again from 0.
  if (releasedBytes_ < threshold) return false;
  releasedBytes_ = 0;
  return true;
}

MemoryLedger::Total MemoryLedger::Textures() const {
  Total sum;
  for (std::size_t k = 0; k < totals_.size(); ++k) {
    if (static_cast<MemoryKind>(k) == MemoryKind::Font) continue;
    sum.count += totals_[k].count;
    sum.bytes += totals_[k].bytes;
  }
  return sum;
}

std::string MemoryLedger::Describe() const {
  auto mb = [](std::uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
  const Total textures = Textures();
  return fmt::format(
      "textures {} ({:.1f} MB: sprites {:.1f}, text {:.1f}, panels {:.1f}, screen {:.1f}; peak {:.1f}), "
      "fonts {} ({:.1f} MB of font files)",
      textures.count, mb(textures.bytes), mb(Of(MemoryKind::Sprite).bytes), mb(Of(MemoryKind::Text).bytes),
      mb(Of(MemoryKind::Panel).bytes), mb(Of(MemoryKind::Screen).bytes), mb(peakTextureBytes_),
      Of(MemoryKind::Font).count, mb(Of(MemoryKind::Font).bytes));
}

MemoryLedger& DrawingMemory() {
  static MemoryLedger ledger;
  return ledger;
}

}  // namespace platform
