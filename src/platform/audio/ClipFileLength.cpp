#include "platform/audio/ClipFileLength.h"

#include <cstdint>
#include <optional>

#include "platform/services/RegularFile.h"

namespace engine {

namespace {

std::uint64_t ReadLittle(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<float> WavLength(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  std::uint64_t bytesPerSecond = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    std::uint64_t size = ReadLittle(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
      bytesPerSecond = ReadLittle(bytes, body + 8, 4);  // the header's own byte rate
    } else if (id == "data") {
      if (bytesPerSecond == 0) return std::nullopt;
      // A streamed file may leave the size unset or larger than what was written.
      if (size > bytes.size() - body) size = bytes.size() - body;
      return static_cast<float>(static_cast<double>(size) / static_cast<double>(bytesPerSecond));
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

std::optional<float> OggLength(std::string_view bytes) {
  if (bytes.size() < 28 || bytes.substr(0, 4) != "OggS") return std::nullopt;
  // The first packet starts after the first page's header and segment table.
  const std::size_t segments = static_cast<unsigned char>(bytes[26]);
  const std::size_t packet = 27 + segments;
  if (packet + 19 > bytes.size()) return std::nullopt;
  double rate = 0;
  std::uint64_t preSkip = 0;
  if (bytes.substr(packet, 7) == "\x01vorbis") {
    rate = static_cast<double>(ReadLittle(bytes, packet + 12, 4));
  } else if (bytes.substr(packet, 8) == "OpusHead") {
    rate = 48000;  // Opus granules always count 48 kHz samples
    preSkip = ReadLittle(bytes, packet + 10, 2);
  }
  if (rate <= 0) return std::nullopt;
  // The last page that ends a packet carries the total sample count.
  for (std::size_t at = bytes.rfind("OggS"); at != std::string_view::npos && at > 0; at = bytes.rfind("OggS", at - 1)) {
    if (at + 14 > bytes.size() || bytes[at + 4] != 0) continue;
    const std::uint64_t granule = ReadLittle(bytes, at + 6, 8);
    if (granule == ~std::uint64_t{0}) continue;
    if (granule <= preSkip) return 0.0f;
    return static_cast<float>(static_cast<double>(granule - preSkip) / rate);
  }
  return std::nullopt;
}

}  // namespace

float ClipLengthFromBytes(std::string_view bytes) {
  if (bytes.empty()) return 0;
  if (auto seconds = WavLength(bytes)) return *seconds;
  if (auto seconds = OggLength(bytes)) return *seconds;
  return static_cast<float>(bytes.size()) / kEstimatedBytesPerSecond;
}

float ReadClipFileLength(const std::string& filePath) {
  const std::optional<std::string> bytes = ReadRegularFile(filePath);
  return bytes ? ClipLengthFromBytes(*bytes) : 0;
}

}  // namespace engine
