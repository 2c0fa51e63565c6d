// The clip bookkeeping both audio outputs share: a path is loaded once, a failure is
// remembered (and so reported once), a pitched clip is made once per pitch from its path's clip.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/ClipCatalog.h"

namespace {

struct Counting {
  std::vector<std::string> loaded;
  int made = 0;
  std::optional<float> Load(const std::string& path) {
    loaded.push_back(path);
    if (path == "missing") return std::nullopt;
    return static_cast<float>(path.size());
  }
};

}  // namespace

TEST(ClipCatalog, LoadsAPathOnceAndRemembersAFailure) {
  engine::ClipCatalog<float> clips;
  Counting source;
  const auto load = [&](const std::string& path) { return source.Load(path); };
  const auto a = clips.Load("sounds/tap", load);
  EXPECT_EQ(clips.Load("sounds/tap", load), a);
  EXPECT_EQ(clips.Load("missing", load), -1);
  EXPECT_EQ(clips.Load("missing", load), -1);
  // Four calls reached the loader twice, so the repeated failure was also answered from memory.
  EXPECT_EQ(source.loaded, (std::vector<std::string>{"sounds/tap", "missing"}));
  ASSERT_NE(clips.Find(a), nullptr);
  EXPECT_FLOAT_EQ(*clips.Find(a), 10);
  EXPECT_EQ(clips.Find(-1), nullptr);
  // An id that was never handed out gives null, just as the failure id -1 does.
  EXPECT_EQ(clips.Find(7), nullptr);
}

TEST(ClipCatalog, MakesAPitchedClipOncePerPitchFromItsPathsClip) {
  engine::ClipCatalog<float> clips;
  Counting source;
  const auto load = [&](const std::string& path) { return source.Load(path); };
  const auto make = [&](float base, float pitch) {
    ++source.made;
    // Dividing shows which clip was the source: 10 at pitch 2 gives 5.
    return std::optional<float>(base / pitch);
  };
  const auto base = clips.Load("sounds/tap", load);
  EXPECT_EQ(clips.LoadPitched("sounds/tap", 1, load, make), base) << "pitch 1 is the clip itself";
  const auto higher = clips.LoadPitched("sounds/tap", 2, load, make);
  EXPECT_NE(higher, base);
  EXPECT_EQ(clips.LoadPitched("sounds/tap", 2, load, make), higher);
  EXPECT_NE(clips.LoadPitched("sounds/tap", 1.5f, load, make), higher);
  // Pitch 1 and the repeated 2 make nothing; the first 2 and 1.5 do.
  EXPECT_EQ(source.made, 2);
  EXPECT_FLOAT_EQ(*clips.Find(higher), 5);
  EXPECT_EQ(clips.LoadPitched("missing", 2, load, make), -1) << "nothing to make a missing clip from";
  EXPECT_EQ(source.made, 2);
  EXPECT_EQ(source.loaded.size(), 2u) << "every path loaded once";
}
