// The resume record of an unfinished level, read for the level it names, and the record the
// game would write from what was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "gameplay/LevelProgress.h"
#include "platform/text/TextFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzEngine fuzz;
  // The level the record names, so that its other fields are read too.
  const int level = engine::text::ParseInt32(text.substr(0, text.find(';'))).value_or(1);
  LevelProgress progress;
  if (!LevelProgress::Parse(text, level, progress)) return 0;

  const std::string written =
      LevelProgress::Build(level, static_cast<float>(progress.m_playTime), progress.m_collectedWords, {});
  LevelProgress reread;
  FuzzCheck(LevelProgress::Parse(written, level, reread), "a written record is read back");
  FuzzCheck(reread.m_collectedWords == progress.m_collectedWords, "a written record keeps the collected words");
  // Seconds survive the float the game keeps them in while they are exact there.
  if (progress.m_playTime > -(1 << 24) && progress.m_playTime < (1 << 24))
    FuzzCheck(reread.m_playTime == progress.m_playTime, "a written record keeps the play time");
  return 0;
}
