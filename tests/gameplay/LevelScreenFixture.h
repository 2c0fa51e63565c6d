#pragma once
// The game scene with the level screen on one of a few small levels of our own, driven by a
// synthetic pointer one fixed frame (0.01 s) at a time.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "audio/SoundsManager.h"
#include "boards/Cell.h"
#include "boards/CrosswordWordCell.h"
#include "gameplay/GameBoard.h"
#include "platform/core/SceneObject.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/text/Utf8.h"
#include "profile/User.h"
#include "shared/Globals.h"
#include "support/GameBoardTestAccess.h"
#include "support/TestEngine.h"

namespace fixture {

// Level 1 suits the tutorial; level 2 has a coin word and the bonus word кот.
inline const char* kLevel1 = "0 1 кот;1 0 ток;";
inline const char* kLevel2 = "0 3 корт;3 0 крот v;1 0 рок;0 1 ток;";

// The shipped resources with our levels in place of the shipped ones: links to everything
// but the level folders. Made once per test program.
inline const std::string& ResourcesDir() {
  static TempDir dir;
  static const std::string path = [] {
    namespace fs = std::filesystem;
    const fs::path shipped = LUMBRIX_RESOURCES_DIR;
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "Data")
        fs::create_directory_symlink(entry.path(), dir.Path() / entry.path().filename());
    fs::create_directories(dir.Path() / "Data");
    for (const auto& entry : fs::directory_iterator(shipped / "Data"))
      if (entry.path().filename().string().rfind("crosswords_", 0) != 0)
        fs::create_symlink(entry.path(), dir.Path() / "Data" / entry.path().filename());
    dir.Write("Data/crosswords_ru/level_0001.txt", kLevel1);
    dir.Write("Data/crosswords_ru/level_0002.txt", kLevel2);
    return dir.Path().string();
  }();
  return path;
}

inline TestEngineOptions Options() {
  TestEngineOptions options;
  options.resourcesDir = ResourcesDir();
  return options;
}

// The resources of ResourcesDir() laid out in `dir` with some files of Data changed: each
// given path (as "Data/crosswords_ru/level_0002.txt") gets the text, or is left out for none.
inline TestEngineOptions OptionsWith(const TempDir& dir,
                                     const std::vector<std::pair<std::string, std::optional<std::string>>>& files) {
  namespace fs = std::filesystem;
  const fs::path base = ResourcesDir();
  for (const auto& entry : fs::directory_iterator(base))
    if (entry.path().filename() != "Data")
      fs::create_directory_symlink(fs::canonical(entry.path()), dir.Path() / entry.path().filename());
  fs::create_directories(dir.Path() / "Data");
  for (const auto& entry : fs::recursive_directory_iterator(base / "Data")) {
    const fs::path to = dir.Path() / entry.path().lexically_relative(base);
    if (entry.is_directory())
      fs::create_directories(to);
    else
      fs::create_symlink(fs::canonical(entry.path()), to);
  }
  for (const auto& [path, text] : files) {
    dir.Remove(path);
    if (text) dir.Write(path, *text);
  }
  TestEngineOptions options;
  options.resourcesDir = dir.Path().string();
  return options;
}

}  // namespace fixture

class LevelScreen {
 public:
  static constexpr float kDt = 0.01f;

  // Enters the level (0: none) and runs `settle` seconds.
  explicit LevelScreen(int level, float settle = 1.5f, TestEngineOptions options = fixture::Options())
      : test(std::move(options)) {
    RegisterGameBehaviours();
    test.Get().Templates().LoadScene("scenes/game");
    Frame();
    board = Globals::gGameApp->m_gameBoard.Get();
    user = Globals::gGameApp->m_user.get();
    if (level > 0) {
      board->PlayLevelDirectly(level);
      loadedAt = time;
      RunFor(settle);
    }
  }

  // One frame; feed sets this frame's pointer.
  void Frame(const std::function<void(engine::Input&)>& feed = {}) {
    engine::Input& input = test.Get().GetInput();
    input.BeginFrame();
    if (feed) feed(input);
    test.Get().Step(kDt);
    time += kDt;
  }
  void RunFor(float seconds) {
    for (int i = static_cast<int>(seconds / kDt + 0.5f); i > 0; --i) Frame();
  }

  // Screen pixel of a cell's centre.
  engine::Vec2 ScreenOf(const Cell* cell) {
    const engine::Screen& screen = test.Get().GetScreen();
    const engine::Vec3 p =
        test.Get().MainCamera().WorldToScreen(cell->Owner()->WorldPosition(), screen.Width(), screen.Height());
    return {p.x, p.y};
  }
  // The cells that spell a word, each used once, in board order.
  std::vector<Cell*> CellsOf(const std::string& word) const;

  void Press(const Cell* cell) {
    Frame([p = ScreenOf(cell)](engine::Input& in) { in.PointerDown(p); });
  }
  void MoveTo(const Cell* cell) {
    Frame([p = ScreenOf(cell)](engine::Input& in) { in.PointerMove(p); });
  }
  void MoveTo(engine::Vec2 p) {
    Frame([p](engine::Input& in) { in.PointerMove(p); });
  }
  void Release() {
    Frame([](engine::Input& in) {
      const engine::Vec3 p = in.PointerPosition();
      in.PointerUp({p.x, p.y});
    });
  }
  void Tap(engine::Vec2 p) {
    Frame([p](engine::Input& in) { in.PointerDown(p); });
    Frame([p](engine::Input& in) { in.PointerUp(p); });
  }
  void Click(const engine::SceneObject* button) {
    const engine::Screen& screen = test.Get().GetScreen();
    const engine::Vec3 p =
        test.Get().MainCamera().WorldToScreen(button->WorldPosition(), screen.Width(), screen.Height());
    Tap({p.x, p.y});
  }
  // Presses on the first letter, moves over the others and releases, one frame each.
  void Trace(const std::string& word) {
    const std::vector<Cell*> cells = CellsOf(word);
    Press(cells.front());
    for (std::size_t i = 1; i < cells.size(); ++i) MoveTo(cells[i]);
    Release();
  }

  CrosswordWord& Word(int index) { return *(*board->ActiveCrossword())[static_cast<std::size_t>(index)]; }
  // Whether the sound player has been asked for this sound (clips load on first use).
  bool SoundAskedFor(const std::string& name) const {
    SoundsManager* sounds = SoundsManager::Instance();
    return sounds && sounds->m_loadedAudioClips.count(name) != 0;
  }

  TestEngine test;
  GameBoard* board = nullptr;
  User* user = nullptr;
  float time = 0;
  float loadedAt = 0;
};

inline std::vector<Cell*> LevelScreen::CellsOf(const std::string& word) const {
  std::vector<Cell*> cells;
  for (const std::string& letter : utf8::Letters(word))
    for (const auto& ref : board->m_cells) {
      Cell* cell = ref.Get();
      if (cell && cell->m_char == letter && std::find(cells.begin(), cells.end(), cell) == cells.end()) {
        cells.push_back(cell);
        break;
      }
    }
  return cells;
}
