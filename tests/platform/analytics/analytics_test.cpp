// The analytics stand-in writes one JSON line per event, only while collection is on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/analytics/Analytics.h"
#include "support/TestEngine.h"

using engine::JsonLinesAnalytics;

TEST(AnalyticsTest, EventsBecomeJsonLinesWhileCollectionIsOn) {
  TempDir dir;
  const std::string file = (dir.Path() / "analytics.jsonl").string();
  JsonLinesAnalytics analytics(file);
  analytics.LogEvent("before_enabled");
  bool available = false;
  analytics.CheckDependencies(
      [&](auto status) { available = status == engine::IAnalytics::DependencyStatus::Available; });
  ASSERT_TRUE(available);
  analytics.SetCollectionEnabled(true);
  analytics.LogEvent("lvl_completed", "levelId", 5);
  analytics.LogEvent("lvl_completed_5");
  analytics.LogEvent("odd \"name\"\n");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "{\"event\":\"lvl_completed\",\"levelId\":5}\n"
            "{\"event\":\"lvl_completed_5\"}\n"
            "{\"event\":\"odd \\\"name\\\"\\u000a\"}\n");
}

// A full disk (here /dev/full, which refuses every write) is logged, never taken for a write.
TEST(AnalyticsTest, AnEventTheDiskRefusesIsLogged) {
  if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  CapturedLog log;
  JsonLinesAnalytics analytics("/dev/full");
  analytics.SetCollectionEnabled(true);
  analytics.LogEvent("lvl_completed", "levelId", 9);
  EXPECT_TRUE(log.lines.Contains("the event lvl_completed could not be written"));
}
