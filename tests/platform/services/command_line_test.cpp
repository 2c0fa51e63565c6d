// The command line: good and bad argument lists, program flags, the help text, defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/CommandLine.h"
#include "platform/services/FixedClock.h"

using namespace engine;

namespace {

// Adds a flag of each value kind to the common ones, which CommandLine knows by itself. --level
// has a range of 1 to 300; --count gives none and so is held to the range of an int.
CommandLine GameCommandLine() {
  CommandLine commandLine("lumbrix", "The Lumbrix word game.");
  commandLine.AddFlag("--autoplay", CommandLine::ValueKind::None, "", "let a bot play the levels");
  commandLine.AddFlag("--level", CommandLine::ValueKind::Integer, "N", "start at level N", 1, 300);
  commandLine.AddFlag("--count", CommandLine::ValueKind::Integer, "K", "how many");
  commandLine.AddFlag("--out", CommandLine::ValueKind::Text, "DIR", "where to write");
  return commandLine;
}

TEST(CommandLineTest, ReadsEveryCommonFlag) {
  // Mixes the two ways to give a value, as the next argument and after "=", where the space in the
  // path stays part of it. Also covered: the language is lowered and the country raised ("RU" to
  // "ru", "fr" to "FR"), ".PNG" counts as .png, and the seed is the largest 32-bit value.
  const auto result = GameCommandLine().Parse(std::vector<std::string>{"--resources",
                                                                       "res",
                                                                       "--data-dir=/tmp/lumbrix data",
                                                                       "--lang",
                                                                       "RU",
                                                                       "--country",
                                                                       "fr",
                                                                       "--headless",
                                                                       "--frames",
                                                                       "120",
                                                                       "--dt",
                                                                       "0.02",
                                                                       "--seed",
                                                                       "4294967295",
                                                                       "--screenshot",
                                                                       "shot.PNG",
                                                                       "--window",
                                                                       "720x1280",
                                                                       "--script",
                                                                       "taps.txt",
                                                                       "--font",
                                                                       "DejaVuSans.ttf"});
  ASSERT_TRUE(result.ok()) << result.error;
  const CommandLineOptions& o = result.options;
  EXPECT_EQ(o.resourcesDir, "res");
  EXPECT_EQ(o.dataDir, "/tmp/lumbrix data");
  EXPECT_EQ(o.language, "ru");
  EXPECT_EQ(o.country, "FR");
  EXPECT_TRUE(o.run.headless);
  EXPECT_EQ(o.run.frames, 120);
  EXPECT_FLOAT_EQ(o.run.dt, 0.02f);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.run.screenshotPath, "shot.PNG");
  EXPECT_EQ(o.run.windowWidth, 720);
  EXPECT_EQ(o.run.windowHeight, 1280);
  EXPECT_EQ(o.run.scriptPath, "taps.txt");
  EXPECT_EQ(o.run.fontPath, "DejaVuSans.ttf");
  EXPECT_FALSE(o.help);
}

TEST(CommandLineTest, ProgramFlagsAndPositionalArguments) {
  // Words that are not flags are collected in order, wherever they stand between the flags.
  const auto good = GameCommandLine().Parse(std::vector<std::string>{"check", "--autoplay", "--level=12", "extra"});
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_TRUE(good.options.Has("--autoplay"));
  EXPECT_EQ(good.options.IntValue("--level"), 12);
  EXPECT_FALSE(good.options.Has("--out"));
  // The second argument is what comes back for a flag that was not given.
  EXPECT_EQ(good.options.Value("--out", "none"), "none");
  EXPECT_EQ(good.options.positional, (std::vector<std::string>{"check", "extra"}));
  // Defaults before anything is given.
  const auto empty = GameCommandLine().Parse(std::vector<std::string>{});
  ASSERT_TRUE(empty.ok());
  EXPECT_FALSE(empty.options.run.headless);
  // -1 stands for no frame count, since 0 is a count the user may ask for.
  EXPECT_EQ(empty.options.run.frames, -1);
  // Parse leaves the seed empty, so ResolveDefaults can tell a missing seed from a given one.
  EXPECT_FALSE(empty.options.seed.has_value());
}

// Each argument list must fail with a one-line error that starts with the given text; some entries
// leave out the end of a long message.
TEST(CommandLineTest, BadArgumentsGiveOneLineNamingTheFlag) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // A value may start with one dash, so "--frames -1" reaches the range check, but "--resources
  // --headless" counts as a missing value. The large numbers are picked for what they would become
  // if cut to 32 bits: 4294967298 is 2^32 + 2 and would pass as level 2, and 4294967297 would pass
  // as a count of 1. In the last entry --bogus is reported and not the bad seed after it: the
  // first error wins.
  const Case cases[] = {
      {{"--fly"}, "unknown flag --fly"},
      {{"-x"}, "unknown flag -x"},
      {{"--frames"}, "--frames needs a value (N)"},
      {{"--resources", "--headless"}, "--resources needs a value (DIR)"},
      {{"--frames", "ten"}, "--frames takes a whole number, not 'ten'"},
      {{"--frames", "-1"}, "--frames takes a frame count of 0 or more, not '-1'"},
      {{"--frames", "99999999999"}, "--frames takes a frame count"},
      {{"--dt", "0"}, "--dt takes a frame time in seconds"},
      {{"--dt", "-"}, "--dt takes a frame time in seconds"},
      {{"--dt", "0.1s"}, "--dt takes a frame time in seconds"},
      {{"--dt", "nan"}, "--dt takes a frame time in seconds"},
      {{"--seed", "4294967296"}, "--seed takes a number from 0 to 4294967295"},
      {{"--seed", "1.5"}, "--seed takes a whole number, not '1.5'"},
      {{"--window", "720"}, "--window takes a size WxH such as 720x1280, each side from 1 to 8192, not '720'"},
      {{"--window", "0x10"}, "--window takes a size WxH"},
      {{"--window", "x1280"}, "--window takes a size WxH"},
      {{"--window", "720x1280x3"}, "--window takes a size WxH"},
      {{"--lang", "de"}, "--lang must be ru or en, not 'de'"},
      {{"--lang", "uk"}, "--lang must be ru or en"},
      {{"--country", "FRA"}, "--country takes a two-letter country code"},
      {{"--screenshot", "shot.jpg"}, "--screenshot takes a file name ending in .png"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--font="}, "--font needs a non-empty FILE"},
      {{"--level", "first"}, "--level takes a whole number, not 'first'"},
      // A program flag's range, and numbers beyond 64 bits: never cut down to a smaller one.
      {{"--level", "0"}, "--level takes a number from 1 to 300, not '0'"},
      {{"--level", "-1"}, "--level takes a number from 1 to 300, not '-1'"},
      {{"--level", "301"}, "--level takes a number from 1 to 300, not '301'"},
      {{"--level", "4294967298"}, "--level takes a number from 1 to 300"},
      {{"--level", "99999999999999999999999"}, "--level takes a whole number"},
      {{"--level", "+2"}, "--level takes a whole number"},
      {{"--level", " 2"}, "--level takes a whole number"},
      {{"--count", "4294967297"}, "--count takes a number from -2147483648 to 2147483647"},
      {{"--window", "16384x16384"}, "--window takes a size WxH such as 720x1280, each side from 1 to 8192"},
      {{"--window", "100x8193"}, "--window takes a size WxH"},
      {{"--frames", "5", "--bogus", "--seed", "x"}, "unknown flag --bogus"},
  };
  // One object parses all the lists, so a failed Parse must leave nothing behind for the next.
  const CommandLine commandLine = GameCommandLine();
  for (const Case& c : cases) {
    const auto result = commandLine.Parse(c.arguments);
    EXPECT_FALSE(result.ok()) << c.arguments[0];
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    // rfind with position 0 can match only at the start, which makes it a "starts with" test.
    EXPECT_EQ(result.error.rfind(c.message, 0), 0u) << "got: " << result.error;
  }
}

// Checking arguments has two steps: Parse accepts a path without looking at the disk, even a
// missing one, and CheckInputFiles then opens what the options name.
TEST(CommandLineTest, FilesToReadMustBeReadableFilesOfTheirKind) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumbrix_command_line_test";
  std::filesystem::create_directories(folder);
  const std::string script = (folder / "taps.txt").string(), notAFont = (folder / "font.ttf").string();
  // The unnamed stream closes at the end of the statement, so the text is on disk before
  // CheckInputFiles reads it.
  std::ofstream(script) << "0 down 10 10\n";
  std::ofstream(notAFont) << "not a font";
  // The expected texts stop at the opening quote because the path after it differs between
  // machines. A folder is refused for both flags, and a font file must hold a font, whatever its
  // extension.
  const struct {
    std::vector<std::string> arguments;
    const char* message;  // "" when the files are fine
  } cases[] = {
      {{"--script", script}, ""},
      {{"--script", folder.string()}, "--script: '"},
      {{"--script", (folder / "missing").string()}, "--script: '"},
      {{"--font", notAFont}, "--font: '"},
      {{"--font", folder.string()}, "--font: '"},
  };
  for (const auto& c : cases) {
    const auto parsed = GameCommandLine().Parse(c.arguments);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const std::string error = CheckInputFiles(parsed.options);
    // Fine files need an exact comparison: an empty prefix would match whatever error came back.
    if (*c.message == '\0')
      EXPECT_EQ(error, "") << c.arguments[1];
    else
      EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.arguments[1] << ": " << error;
  }
  std::filesystem::remove_all(folder);
}

// A help flag turns the result into a success even after a mistake: "--fly" alone is an error,
// "--fly -h" is not.
TEST(CommandLineTest, HelpWinsAndListsEveryFlag) {
  const CommandLine commandLine = GameCommandLine();
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"--fly", "-h"}}) {
    const auto result = commandLine.Parse(arguments);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.options.help);
  }
  const std::string usage = commandLine.Usage();
  EXPECT_EQ(usage.rfind("Usage: lumbrix [options]\n", 0), 0u);
  // Common and program flags must both be listed, each with its value name. The two spaces put in
  // front match the indent of a flag's own line, so a mention within a description does not count.
  for (const char* flag : {"--resources DIR", "--data-dir DIR", "--lang ru|en", "--country CC", "--headless",
                           "--frames N", "--dt SECONDS", "--seed N", "--screenshot FILE.png", "--window WxH",
                           "--script FILE", "--font FILE", "--help", "--autoplay", "--level N", "--out DIR"})
    EXPECT_NE(usage.find(std::string("  ") + flag), std::string::npos) << flag;
  EXPECT_NE(usage.find("start at level N"), std::string::npos);
}

TEST(CommandLineTest, DefaultsFillWhatWasNotGiven) {
  // Stands in for the build's resources folder; it has to exist, since that default is taken only
  // for a folder that does.
  const std::string here = std::filesystem::temp_directory_path().string();
  // The high and low 32-bit halves differ, 0x1234 and 0x5678, so the seed below shows whether both
  // take part.
  FixedClock clock(0x1234'0000'5678LL);
  const CommandLine commandLine = GameCommandLine();

  // Each list passes --data-dir, which keeps the default data folder out of this test.
  auto headless = commandLine.Parse(std::vector<std::string>{"--headless", "--data-dir", "d"}).options;
  ResolveDefaults(headless, here, clock);
  EXPECT_EQ(headless.seed, 1u) << "headless runs repeat themselves";
  EXPECT_EQ(headless.resourcesDir, here) << "the build's folder when it exists";
  EXPECT_EQ(headless.dataDir, "d");

  auto windowed = commandLine.Parse(std::vector<std::string>{"--data-dir", "d", "--resources", "r"}).options;
  ResolveDefaults(windowed, here, clock);
  // 0x1234 ^ 0x5678 = 0x444C. Taking just the low half would give 0x5678 and fail.
  EXPECT_EQ(windowed.seed, 0x1234u ^ 0x5678u) << "windowed runs seed from the clock";
  EXPECT_EQ(windowed.resourcesDir, "r");

  auto seeded = commandLine.Parse(std::vector<std::string>{"--headless", "--seed", "77", "--data-dir", "d"}).options;
  ResolveDefaults(seeded, here, clock);
  // A given seed also beats the fixed 1 of headless runs.
  EXPECT_EQ(seeded.seed, 77u);
}

}  // namespace
