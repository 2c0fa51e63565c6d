// Lines the log writes to a terminal or a file carry no rich-text markup; the lines as the
// classes wrote them (which tests read) keep it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

// Checks the markup remover alone on a table of lines, then the standard error sink from end to
// end. For the sink, descriptor 2 is pointed at a temporary file for one write and put back, and
// the file is read afterwards. The flushes around the swap keep text on its own side of it.
TEST(LogTest, MarkupIsTakenOutAndEverythingElseStays) {
  struct Case {
    const char* line;
    const char* plain;
  };
  // Only known, complete tags go: an unknown tag, a color without a value and a tag with no
  // closing bracket stay as text.
  const Case cases[] = {
      {"<color=green>[YandexAdsAdsNetwork]</color>=OnAdLoaded", "[YandexAdsAdsNetwork]=OnAdLoaded"},
      {"<color=red>[AdvertisingManager]</color>=no search None network", "[AdvertisingManager]=no search None network"},
      {"<color=#ff8800>warm</color> and <b>bold</b>, <i>slanted</i>, <size=20>big</size>",
       "warm and bold, slanted, big"},
      {"plain words", "plain words"},
      {"a < b and c > d, <other/> and <color=>", "a < b and c > d, <other/> and <color=>"},
      {"<color=green unclosed", "<color=green unclosed"},
      {"слово <color=green>кот</color>", "слово кот"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::PlainLogText(c.line), c.plain) << c.line;
}

TEST(LogTest, StandardErrorGetsThePlainLine) {
  TempDir folder;
  const std::string path = (folder.Path() / "stderr.txt").string();
  std::fflush(stderr);
  // This duplicate is the only way back to the real standard error once descriptor 2 is replaced.
  const int saved = dup(STDERR_FILENO);
  ASSERT_GE(saved, 0);
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  dup2(fileno(file), STDERR_FILENO);
  engine::StderrLogSink sink;
  sink.Write(engine::LogLevel::Error, "<color=red>[UserConsentController]</color>=no answer");
  // Must come before the descriptor is put back, or buffered text would miss the file.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(file);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "error: [UserConsentController]=no answer\n");
}

}  // namespace
