#pragma once
// Writes a mono 16-bit PCM WAV of `seconds` of silence at 8 kHz: a clip of known length.

#include <filesystem>
#include <fstream>

namespace testing_support {

inline void WriteSilentWav(const std::filesystem::path& file, double seconds) {
  const unsigned rate = 8000, byteRate = rate * 2;
  const unsigned dataSize = static_cast<unsigned>(seconds * byteRate);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](unsigned v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](unsigned v) { out.put(static_cast<char>(v & 0xff)); out.put(static_cast<char>((v >> 8) & 0xff)); };
  out.write("RIFF", 4); u32(36 + dataSize); out.write("WAVE", 4);
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(byteRate); u16(2); u16(16);
  out.write("data", 4); u32(dataSize);
  for (unsigned i = 0; i < dataSize; ++i) out.put(0);
}

}  // namespace testing_support
