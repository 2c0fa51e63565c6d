// A window that changes shape lays the game out again, as a launch at that shape would: the
// level screen mid-level (its found words kept, a drag under way finished first), the start
// screen and an open dialog; a burst of sizes fits once, for the last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "boards/Cell.h"
#include "boards/MapBoard.h"
#include "daily/DailyPuzzle.h"
#include "dialogs/Dialog.h"
#include "gameplay/GameBoard.h"
#include "platform/core/SceneObject.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/DrawList.h"
#include "profile/User.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

constexpr float kDt = 0.01f;

struct Shape {
  int width, height;
};

// The game scene run as a back end runs it: a requested resolution takes effect at the next
// frame, the device's size changes when the window does.
class Game {
 public:
  // launchLevel: entered directly once the first frame's start steps have run (as --level).
  Game(Shape shape, std::shared_ptr<engine::IPreferences> prefs, int launchLevel = 0) : test(Options(shape, prefs)) {
    RegisterGameBehaviours();
    EXPECT_TRUE(test.Get().Templates().LoadScene("scenes/game"));
    if (launchLevel > 0)
      test.Get().Tweens().DelayedCall(
          0, [launchLevel] { Globals::gGameApp->m_gameBoard->PlayLevelDirectly(launchLevel); });
  }

  void Frame(const std::function<void(engine::Input&)>& feed = {}) {
    engine::Screen& screen = test.Get().GetScreen();
    if (screen.ResolutionPending()) screen.ApplyResolution({0, 0, screen.DeviceWidth(), screen.DeviceHeight()});
    engine::Input& input = test.Get().GetInput();
    input.BeginFrame();
    if (feed) feed(input);
    test.Get().Step(kDt);
  }
  void RunFor(float seconds) {
    for (int i = static_cast<int>(seconds / kDt + 0.5f); i > 0; --i) Frame();
  }
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    for (int i = static_cast<int>(seconds / kDt); i > 0 && !condition(); --i) Frame();
    return condition();
  }
  void Resize(Shape shape) { test.Get().GetScreen().SetDevice(shape.width, shape.height); }

  GameApp* App() const { return Globals::gGameApp; }
  GameBoard* Level() const { return App() ? App()->m_gameBoard.Get() : nullptr; }

  engine::Vec2 ScreenOf(const engine::SceneObject* object) {
    const engine::Screen& screen = test.Get().GetScreen();
    const engine::Vec3 p =
        test.Get().MainCamera().WorldToScreen(object->WorldPosition(), screen.Width(), screen.Height());
    return {p.x, p.y};
  }
  std::vector<engine::Vec2> LettersOf(const std::string& word) {
    std::vector<Cell*> cells;
    for (const std::string& letter : utf8::Letters(word))
      for (const auto& ref : Level()->m_cells)
        if (Cell* cell = ref.Get();
            cell && cell->m_char == letter && std::find(cells.begin(), cells.end(), cell) == cells.end()) {
          cells.push_back(cell);
          break;
        }
    std::vector<engine::Vec2> points;
    for (Cell* cell : cells) points.push_back(ScreenOf(cell->Owner()));
    EXPECT_EQ(points.size(), utf8::Length(word)) << word;
    return points;
  }
  void Press(engine::Vec2 p) {
    Frame([p](engine::Input& in) { in.PointerDown(p); });
  }
  void MoveTo(engine::Vec2 p) {
    Frame([p](engine::Input& in) { in.PointerMove(p); });
  }
  void Release(engine::Vec2 p) {
    Frame([p](engine::Input& in) { in.PointerUp(p); });
  }
  void Spell(const std::string& word) {
    const std::vector<engine::Vec2> points = LettersOf(word);
    Press(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
    Release(points.back());
  }
  void Click(const engine::SceneObject* object) {
    const engine::Vec2 p = ScreenOf(object);
    Press(p);
    Release(p);
  }

  // Every object shown, by path, with its world rectangle (the mascot and the background's
  // clouds left out: their phrase and drift are the random draws and the clock's).
  std::map<std::string, std::vector<std::string>> Layout() {
    std::map<std::string, std::vector<std::string>> out;
    const engine::Screen& screen = test.Get().GetScreen();
    out["screen"].push_back(std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()) + " camera " +
                            std::to_string(test.Get().MainCamera().orthographicSize));
    std::function<void(const engine::SceneObject&, const std::string&)> walk = [&](const engine::SceneObject& o,
                                                                                   const std::string& path) {
      if (!o.ActiveInHierarchy() || o.Name() == "person" || o.Name() == "clouds") return;
      const engine::RectF r = engine::WorldRect(o);
      auto round = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
      out[path].push_back(round(r.xMin) + "," + round(r.yMin) + ".." + round(r.xMax) + "," + round(r.yMax));
      for (const auto& child : o.Children()) walk(*child, path + "/" + child->Name());
    };
    for (const auto& root : test.Scene().Root().Children())
      if (root->Name() != "Audio") walk(*root, root->Name());
    for (auto& [path, rects] : out) std::sort(rects.begin(), rects.end());
    return out;
  }

  TestEngine test;

 private:
  static TestEngineOptions Options(Shape shape, std::shared_ptr<engine::IPreferences> prefs) {
    TestEngineOptions options;
    options.screenWidth = shape.width;
    options.screenHeight = shape.height;
    options.preferences = std::move(prefs);
    return options;
  }
};

// The paths whose rectangles differ between two layouts.
std::vector<std::string> Differences(const std::map<std::string, std::vector<std::string>>& a,
                                     const std::map<std::string, std::vector<std::string>>& b) {
  std::vector<std::string> out;
  for (const auto& [path, rects] : a) {
    const auto other = b.find(path);
    if (other == b.end() || other->second != rects) out.push_back(path);
  }
  for (const auto& [path, rects] : b)
    if (!a.count(path)) out.push_back(path);
  return out;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : "; ") + item;
  return out;
}

std::shared_ptr<engine::IPreferences> FreshPrefs() { return std::make_shared<engine::MemoryPreferences>(); }

// Preferences holding a saved profile with these flags.
std::shared_ptr<engine::IPreferences> ProfileWith(const std::map<std::string, std::string>& flags) {
  auto prefs = FreshPrefs();
  TestEngineOptions options;
  options.preferences = prefs;
  TestEngine writer(options);
  User user;
  user.Load();
  for (const auto& [name, value] : flags) user.SetFlag(name, value);
  user.Save(false);
  return prefs;
}

// Mid-level the window turns: the drag under way ends first and is judged where it began; then
// the level is laid out for the new shape exactly as a launch at that shape resumes it, with
// the word found before kept.
TEST(ScreenRefit, ALevelTurnedMidwayIsLaidOutAsALaunchAtTheNewShapeAndKeepsItsWords) {
  const struct {
    Shape from, to;
  } cases[] = {{{1080, 1920}, {1920, 1080}},
               {{1920, 1080}, {1080, 2340}},
               {{1080, 1920}, {1536, 2048}},
               {{2340, 1080}, {720, 1280}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.to.width) + "x" + std::to_string(c.to.height));
    auto prefs = FreshPrefs();
    Game game(c.from, prefs);
    game.RunFor(1.5f);
    game.Click(game.test.Scene().Find("button_play"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Level()->m_boardActive; }, 1.2f));
    game.RunFor(2.0f);
    game.Spell("кот");
    game.RunFor(1.0f);
    ASSERT_EQ(game.Level()->m_collectedWords, std::vector<std::string>{"кот"});

    // A drag is under way when the window turns: the game waits for the finger.
    const GameApp* before = game.App();
    const std::vector<engine::Vec2> ring = game.LettersOf("то");
    game.Press(ring[0]);
    game.MoveTo(ring[1]);
    game.Resize({c.to.width + 40, c.to.height});  // a burst of sizes: only the last is fitted
    game.Frame();
    game.Resize(c.to);
    game.RunFor(1.0f);
    EXPECT_EQ(game.App(), before) << "nothing is rebuilt under a finger";
    game.Release(ring[1]);
    // Stops on the frame the scene is built again in (the old root gone, the new one not yet
    // started): from there on it runs as a launch runs from its loading.
    ASSERT_TRUE(game.RunUntil([&] { return game.App() != before; }, 1.0f)) << "laid out again once the finger lifts";
    game.RunFor(3.0f);
    ASSERT_NE(game.Level(), nullptr);
    EXPECT_TRUE(game.Level()->m_boardActive);
    EXPECT_EQ(game.Level()->m_collectedWords, std::vector<std::string>{"кот"}) << "the word found is kept";
    const std::string progress = game.Level()->GetSerializationStr();

    // A launch at the new shape that resumes the same progress.
    Game launch(c.to, ProfileWith({{"active_level", progress}}), 1);
    launch.RunFor(3.0f);
    ASSERT_EQ(launch.Level()->m_collectedWords, std::vector<std::string>{"кот"});
    EXPECT_EQ(Joined(Differences(game.Layout(), launch.Layout())), "");
  }
}

// On the start screen with the options open, a burst of sizes ends in a new shape: the game is
// laid out once, for the last size, with the options open again, as a launch at that shape
// that opens them; a size that comes back to the fitted one before it settles changes nothing.
TEST(ScreenRefit, TheStartScreenAndItsOpenDialogAreLaidOutOnceForTheLastShape) {
  const Shape portrait{1080, 1920}, landscape{1920, 1080};
  Game game(portrait, FreshPrefs());
  game.RunFor(1.5f);
  game.App()->CreateOptionsDialog();
  game.RunFor(1.0f);
  // The store has priced the packs (it sends its prices once, when it connects).
  ASSERT_EQ(Globals::gRealPurchases.size(), 4u);
  Globals::gRealPurchases[0].m_priceStr = "2,29 €";
  const GameApp* before = game.App();
  game.Resize(landscape);
  game.RunFor(0.1f);
  game.Resize(portrait);
  game.RunFor(1.0f);
  EXPECT_EQ(game.App(), before) << "the shape came back before it settled";

  for (const Shape& step : {Shape{1500, 1300}, Shape{1700, 1200}, landscape}) {
    game.Resize(step);
    game.RunFor(0.1f);
  }
  ASSERT_TRUE(game.RunUntil([&] { return game.App() != before; }, 1.0f));
  game.RunFor(2.0f);
  EXPECT_EQ(game.test.LogLines().CountContaining("laying the game out again"), 1);
  ASSERT_NE(game.App()->GetDialog(OPTIONS_DIALOG), nullptr) << "the options are open again";
  ASSERT_EQ(Globals::gRealPurchases.size(), 4u);
  EXPECT_EQ(Globals::gRealPurchases[0].m_priceStr, "2,29 €") << "the store's prices are kept";

  Game launch(landscape, FreshPrefs());
  launch.Frame();
  launch.App()->CreateOptionsDialog();
  launch.RunFor(2.0f - kDt);
  EXPECT_EQ(Joined(Differences(game.Layout(), launch.Layout())), "");
}

// A daily puzzle under way keeps its layout (scaled into the window) when the window turns;
// back on the start screen, with its progress kept, the game is laid out for the new shape.
// Laying out again is no launch: the more-games offer's count of launches stays.
TEST(ScreenRefit, ADailyPuzzleWaitsForTheStartScreen) {
  Game game({1080, 1920}, ProfileWith({{"max_level", "12"}, {"more_games_starts", "4"}}));
  game.RunFor(1.5f);
  DailyPuzzle* daily = DailyPuzzle::Find();
  ASSERT_NE(daily, nullptr);
  ASSERT_TRUE(daily->LoadOnLevelScreen(daily->Today()));
  game.RunFor(2.0f);
  const std::string word = game.Level()->m_activeUserCrosswordWords->front()->m_word;
  game.Spell(word);
  game.RunFor(1.0f);
  ASSERT_EQ(game.Level()->m_collectedWords, std::vector<std::string>{word});
  const GameApp* before = game.App();
  game.Resize({1920, 1080});
  game.RunFor(1.0f);
  EXPECT_EQ(game.App(), before) << "the daily puzzle is not built again";
  game.Frame([](engine::Input& in) { in.KeyPressed(engine::Key::Escape); });
  ASSERT_TRUE(game.RunUntil([&] { return game.App() != before; }, 3.0f)) << "laid out on the start screen";
  game.RunFor(1.0f);
  EXPECT_NE(game.App()->m_user->GetFlag("active_level").find(word), std::string::npos)
      << "the puzzle's progress is kept for its resume";
  EXPECT_EQ(game.App()->m_user->GetFlag("more_games_starts"), "5") << "counted at the launch only";
}

}  // namespace
