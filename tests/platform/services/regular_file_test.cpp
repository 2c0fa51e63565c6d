// Files opened from outside the program: a FIFO, a folder or a device in a file's place is
// refused at once with one line, instead of hanging the program or reading nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/services/RegularFile.h"
#include "support/CapturedLog.h"
#include "support/TestEngine.h"

namespace {

using engine::RegularFile;

// The rows pair a path with an open mode and check that four accessors agree: Problem() is empty
// when the file opened, and otherwise holds the quoted full path followed by the row's text.
TEST(RegularFile, OnlyARegularFileIsOpenedAndEveryOtherKindIsNamed) {
  TempDir dir;
  dir.Write("file.txt", "text");
  std::filesystem::create_directories(dir.Path() / "folder");
  // Nothing ever opens the other end of this FIFO, so a plain blocking open would wait forever and
  // the test would hang instead of failing.
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0644), 0);
  const struct {
    std::string path;
    RegularFile::Mode mode;
    bool opens;
    // Tells a wrong kind of file from a failed open: "missing" and "file.txt/below" do not open
    // either, yet are false here.
    bool notRegular;
    const char* problem;
  } cases[] = {
      {"file.txt", RegularFile::Mode::Read, true, false, ""},
      {"file.txt", RegularFile::Mode::Append, true, false, ""},
      {"fifo", RegularFile::Mode::Read, false, true, "is a FIFO, not a regular file"},
      {"fifo", RegularFile::Mode::Append, false, true, "is a FIFO, not a regular file"},
      {"folder", RegularFile::Mode::Read, false, true, "is a folder, not a regular file"},
      {"folder", RegularFile::Mode::Append, false, true, "is a folder, not a regular file"},
      {"missing", RegularFile::Mode::Read, false, false, "does not exist"},
      {"file.txt/below", RegularFile::Mode::Read, false, false, "cannot be opened: Not a directory"},
      {"file.txt/below", RegularFile::Mode::Append, false, false, "cannot be opened: Not a directory"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir.Path() / c.path).string();
    RegularFile file = RegularFile::Open(path, c.mode);
    EXPECT_EQ(file.IsOpen(), c.opens) << c.path;
    EXPECT_EQ(file.Problem(), c.opens ? "" : "'" + path + "' " + c.problem) << c.path;
    // A path that runs through a plain file, such as "file.txt/below", is a failed open and not a
    // missing file.
    EXPECT_EQ(file.Missing(), std::string(c.path) == "missing") << c.path;
    EXPECT_EQ(file.NotRegular(), c.notRegular) << c.path;
  }
  if (std::filesystem::exists("/dev/null")) {
    const RegularFile device = RegularFile::Open("/dev/null", RegularFile::Mode::Read);
    EXPECT_EQ(device.Problem(), "'/dev/null' is a device, not a regular file");
    EXPECT_TRUE(device.NotRegular());
  }
  EXPECT_EQ(engine::ReadRegularFile((dir.Path() / "file.txt").string()), "text");
  std::string problem;
  // An empty optional marks the failure, so an empty file can still be told from an unreadable
  // one; the reason comes back through the pointer, which callers may omit.
  EXPECT_EQ(engine::ReadRegularFile((dir.Path() / "fifo").string(), &problem), std::nullopt);
  EXPECT_NE(problem.find("FIFO"), std::string::npos);
}

TEST(RegularFile, AnAnalyticsLogThatIsAFifoLosesTheEventInsteadOfHangingTheGame) {
  TempDir dir;
  const std::string fifo = (dir.Path() / "analytics.jsonl").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  CapturedLog log;
  engine::JsonLinesAnalytics analytics(fifo);
  analytics.SetCollectionEnabled(true);
  analytics.LogEvent("lvl_completed", "levelId", 3);
  EXPECT_TRUE(log.lines.Contains("the event lvl_completed could not be written: '" + fifo + "' is a FIFO"));
}

// The stored half line has no newline at its end. The log must add one before the new event,
// otherwise both would merge into one unreadable line; the broken half itself is kept as it was.
TEST(RegularFile, AnAnalyticsLineCutOffByAKillStaysApartFromTheNextEvent) {
  TempDir dir;
  const std::string file = dir.Write("analytics.jsonl", "{\"event\":\"lvl_completed\",\"lev").string();
  engine::JsonLinesAnalytics analytics(file);
  analytics.SetCollectionEnabled(true);
  analytics.LogEvent("lvl_completed_5");
  EXPECT_EQ(dir.Read("analytics.jsonl"), "{\"event\":\"lvl_completed\",\"lev\n{\"event\":\"lvl_completed_5\"}\n");
}

}  // namespace
