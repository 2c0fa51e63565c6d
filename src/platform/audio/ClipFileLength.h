#pragma once
// The playing time of an audio file read from its headers, without an audio device:
// WAV from its format and data chunks, Ogg Vorbis and Ogg Opus from the granule position
// of the last page. A file that cannot be read that way is estimated from its size at
// kEstimatedBytesPerSecond (a typical 128 kbit/s compressed stream).
#include <string>
#include <string_view>

namespace engine {

inline constexpr float kEstimatedBytesPerSecond = 16000.0f;

// Seconds; 0 when the file is missing or empty.
float ReadClipFileLength(const std::string& filePath);
// The same over the file's bytes.
float ClipLengthFromBytes(std::string_view bytes);

}  // namespace engine
