// Resources from a folder: extension order, refused paths, UTF-8 repair, the default folder.
#include <gtest/gtest.h>

#include <string>

#include "ServiceTestFiles.h"
#include "platform/services/FileResources.h"

using namespace engine;

namespace {

class ResourcesTest : public TempFolderTest {
 protected:
  FileResources Resources() const { return FileResources(folder.string()); }
};

TEST_F(ResourcesTest, TextPrefersTxtThenThePathAsGiven) {
  WriteFile("Data/game_texts_ru.txt", "1 Привет");
  // With both files present, the .txt must win; level_0001 exists only without an extension, so
  // there the path as given answers.
  WriteFile("Data/game_texts_ru", "the bare file");
  WriteFile("Data/level_0001", "0;0;кот;h");
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows: joined up, the 1 of the text would become part of the last escape.
  WriteFile("Data/bom.txt",
            "\xEF\xBB\xBF"
            "1 text");
  FileResources resources = Resources();
  EXPECT_EQ(resources.LoadText("Data/game_texts_ru"), "1 Привет");
  EXPECT_EQ(resources.LoadText("Data/level_0001"), "0;0;кот;h");
  EXPECT_EQ(resources.LoadText("Data/bom"), "1 text") << "a byte-order mark is dropped";
  EXPECT_EQ(resources.LoadText("Data/missing"), std::nullopt);
  EXPECT_EQ(resources.LoadText("Data"), std::nullopt) << "a folder is not a text";
}

TEST_F(ResourcesTest, ResolveFileTriesExtensionsInOrder) {
  WriteFile("sprites/coin.svg", "<svg/>");
  WriteFile("sprites/coin.png", "png");
  WriteFile("sounds/tap.wav", "wav");
  FileResources resources = Resources();
  EXPECT_EQ(resources.ResolveFile("sprites/coin", {".svg", ".png"}), PathOf("sprites/coin.svg"));
  // Same two files, opposite list: the caller's order decides, not the names on disk.
  EXPECT_EQ(resources.ResolveFile("sprites/coin", {".png", ".svg"}), PathOf("sprites/coin.png"));
  EXPECT_EQ(resources.ResolveFile("sounds/tap", {".ogg", ".wav"}), PathOf("sounds/tap.wav"));
  EXPECT_EQ(resources.ResolveFile("sounds/tap.wav", {}), PathOf("sounds/tap.wav"));
  EXPECT_EQ(resources.ResolveFile("sounds/none", {".ogg", ".wav"}), std::nullopt);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheFolder) {
  WriteFile("inside/secret.txt", "inside");
  WriteFile("Data/x.txt", "x");
  const FileResources inner((folder / "inside").string());
  FileResources resources = Resources();
  // "Data/../Data/x" would end up back inside the folder, and Data/x.txt exists, yet it is
  // refused: the check goes by the form of the path, not by where it leads. Backslashes and drive
  // letters are refused whatever the platform.
  for (const std::string path : {"../inside/secret", "Data/../Data/x", "Data/..", "..\\inside\\secret", "/etc/passwd",
                                 "\\server\\share", "C:/Windows/win", "file:x", ""}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(FileResources::IsSafeResourcePath(path));
    EXPECT_EQ(resources.LoadText(path), std::nullopt);
  }
  FileResources nested((folder / "Data").string());
  // The target exists on disk, so nullopt here comes from the refusal and not from a missing file.
  EXPECT_EQ(nested.LoadText("../inside/secret"), std::nullopt);
  EXPECT_TRUE(log.lines.Contains("refused"));
  // Dots inside names are fine.
  EXPECT_TRUE(FileResources::IsSafeResourcePath("Data/..name/x..y/.hidden"));
}

TEST_F(ResourcesTest, InvalidUtf8IsReplacedAndLogged) {
  // Seven bad bytes in four groups (1, 1, 2 and 3) give seven replacement marks, while the spaces
  // and the Ж around them stay.
  WriteFile("Data/bad.txt", "ok \xFF end \xD0 \xC0\xAF \xED\xA0\x80 Ж");
  const auto text = Resources().LoadText("Data/bad");
  ASSERT_TRUE(text);
  // A stray byte, a cut-off sequence, an overlong form and a surrogate each turn into U+FFFD.
  EXPECT_EQ(*text,
            "ok \xEF\xBF\xBD end \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD "
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD Ж");
  EXPECT_TRUE(log.lines.Contains("bad.txt"));
}

TEST_F(ResourcesTest, DefaultFolderIsTheFlagThenTheInstalledThenTheBuildTreeFolder) {
  const std::string inTree = PathOf("source/resources");
  const std::string program = PathOf("prefix/bin");
  WriteFile("source/resources/scenes/game.xml", "<scene/>");
  WriteFile("prefix/bin/lumbrix", "");
  const std::string installed = (folder / "prefix" / "share" / "lumbrix").string();
  // The flag's folder is never created here, yet it comes back unchanged: a folder named by the
  // flag does not have to exist.
  EXPECT_EQ(FindResourcesDir("/from/flag", inTree, program), "/from/flag");
  EXPECT_EQ(FindResourcesDir("", inTree, program), inTree) << "not installed: the build's own folder";
  EXPECT_EQ(FindResourcesDir("", PathOf("gone"), program), installed) << "neither: the installed path, for the error";
  WriteFile("prefix/share/lumbrix/scenes/game.xml", "<scene/>");
  // Same arguments as the second check, different answer: the scene file just written makes the
  // installed folder count as present.
  EXPECT_EQ(FindResourcesDir("", inTree, program), installed) << "installed beats the tree it was built from";
  EXPECT_EQ(FindResourcesDir("", inTree, program + "/"), installed) << "SDL's base path ends in a slash";
  EXPECT_EQ(FindResourcesDir("", inTree, ""), inTree) << "no program folder known";
  // Here the program folder is left to its default, which depends on where the test binary lies,
  // so only the end of the path can be checked.
  EXPECT_TRUE(FindResourcesDir("", PathOf("gone")).ends_with("share/lumbrix")) << "beside the running program";
}

}  // namespace
