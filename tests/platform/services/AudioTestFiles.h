#pragma once
// Bytes of small audio files built in the test: WAV with real samples, and Ogg pages that
// carry only the headers a length reader looks at.
#include <cstdint>
#include <string>

inline void PutLittle(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// 16-bit PCM of silence; extraChunk goes between "fmt " and "data" (odd sizes are padded).
inline std::string WavBytes(int rate, int channels, int frames, const std::string& extraChunk = "",
                            std::uint32_t declaredDataSize = 0) {
  const std::uint32_t dataSize = static_cast<std::uint32_t>(frames * channels * 2);
  std::string body = "WAVEfmt ";
  PutLittle(body, 16, 4);
  PutLittle(body, 1, 2);  // PCM
  PutLittle(body, static_cast<std::uint64_t>(channels), 2);
  PutLittle(body, static_cast<std::uint64_t>(rate), 4);
  PutLittle(body, static_cast<std::uint64_t>(rate * channels * 2), 4);
  PutLittle(body, static_cast<std::uint64_t>(channels * 2), 2);
  PutLittle(body, 16, 2);
  if (!extraChunk.empty()) {
    body += "LIST";
    PutLittle(body, extraChunk.size(), 4);
    body += extraChunk;
    if (extraChunk.size() % 2) body += '\0';
  }
  body += "data";
  PutLittle(body, declaredDataSize ? declaredDataSize : dataSize, 4);
  body += std::string(dataSize, '\0');
  std::string file = "RIFF";
  PutLittle(file, body.size(), 4);
  return file + body;
}

inline std::string OggPage(std::uint64_t granule, const std::string& packet) {
  std::string page = "OggS";
  page += '\0';  // version
  page += '\0';  // header type
  PutLittle(page, granule, 8);
  PutLittle(page, 1, 4);  // stream serial
  PutLittle(page, 0, 4);  // page sequence
  PutLittle(page, 0, 4);  // checksum (not read)
  page += static_cast<char>(1);
  page += static_cast<char>(packet.size());
  return page + packet;
}

inline std::string VorbisBytes(int rate, std::uint64_t lastGranule) {
  std::string id = "\x01vorbis";
  PutLittle(id, 0, 4);  // version
  id += static_cast<char>(2);
  PutLittle(id, static_cast<std::uint64_t>(rate), 4);
  id += std::string(16, '\0');
  return OggPage(0, id) + OggPage(lastGranule / 2, std::string(40, 'a')) + OggPage(lastGranule, std::string(40, 'b'));
}

inline std::string OpusBytes(int preSkip, std::uint64_t lastGranule) {
  std::string head = "OpusHead";
  head += static_cast<char>(1);  // version
  head += static_cast<char>(2);  // channels
  PutLittle(head, static_cast<std::uint64_t>(preSkip), 2);
  PutLittle(head, 48000, 4);
  head += std::string(3, '\0');
  return OggPage(0, head) + OggPage(lastGranule, std::string(40, 'c'));
}
