// Pointer enter, over and exit for objects that carry a pointer target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Records the pointer callbacks that objects receive and compares them, in order, with the
// expected lines. A journal component sits beside a pointer target and writes its owner's name and
// the event into a vector owned by the fixture. Each move delivers events, and Take then hands
// over the lines and empties the vector, so a check sees only what came after the previous Take.
// Hover state carries over from one move to the next.
class PointerJournal : public Behaviour {
 public:
  explicit PointerJournal(std::vector<std::string>& journal) : m_journal(journal) {}
  void OnPointerEnter() override { Note("enter"); }
  void OnPointerOver() override { Note("over"); }
  void OnPointerExit() override { Note("exit"); }
  const char* TypeName() const override { return "PointerJournal"; }

 private:
  void Note(const char* what) { m_journal.push_back(Owner()->Name() + ":" + what); }
  // Shared by the journals of a test, which keeps the events of different objects in their
  // relative order.
  std::vector<std::string>& m_journal;
};

class PointerEvents : public ::testing::Test {
 protected:
  TempDir folder;
  TestEngine test{{.resourcesDir = folder.Path().string(), .fixedWidthText = true, .pixelCamera = true}};

  SceneObject* Cell(const std::string& name, float x, SceneObject* parent = nullptr) {
    SceneObject* cell = test.Scene().CreateObject(name, parent);
    cell->localPosition = {x, 0, 0};
    cell->AddComponent<PointerTarget>().radius = 50;
    cell->AddComponent<PointerJournal>(journal);
    return cell;
  }
  // The exchange empties the vector in place, so the references held by the journals stay valid.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(PointerEvents, EnterOverAndExitAsThePointerCrossesCells) {
  Cell("a", -100);
  Cell("b", 100);
  test.MoveTo({300, 300});
  EXPECT_EQ(Take(), Lines{});
  test.MoveTo({-100, 10});
  EXPECT_EQ(Take(), (Lines{"a:enter", "a:over"}));
  // Enter comes once, while over is repeated for each move inside the cell, the first included.
  test.MoveTo({-90, 0});
  EXPECT_EQ(Take(), (Lines{"a:over"}));
  test.MoveTo({100, 0});
  EXPECT_EQ(Take(), (Lines{"a:exit", "b:enter", "b:over"})) << "the old cell hears of the exit first";
  test.MoveTo({0, 300});
  EXPECT_EQ(Take(), (Lines{"b:exit"}));
}

TEST_F(PointerEvents, AncestorsWithTargetsAreHoveredWithTheHitObject) {
  SceneObject* board = test.Rect("board", {0, 0}, {600, 200});
  board->AddComponent<PointerTarget>();
  board->AddComponent<PointerJournal>(journal);
  SceneObject* letter = Cell("letter", 100, board);
  // Lies on the letter's centre and is drawn over it, so it is the object hit. Hover then climbs
  // to the ancestors that have targets, the innermost first.
  test.Rect("plain", {0, 0}, {10, 10}, letter)->AddComponent<Image>();  // no target of its own
  test.MoveTo({100, 0});
  EXPECT_EQ(Take(), (Lines{"letter:enter", "letter:over", "board:enter", "board:over"}));
  // The board reaches x = -300, so it stays hovered and hears no second enter.
  test.MoveTo({-200, 0});
  EXPECT_EQ(Take(), (Lines{"letter:exit", "board:over"}));
}

TEST_F(PointerEvents, DestroyedAndDeactivatedHoveredObjects) {
  SceneObject* a = Cell("a", -100);
  test.MoveTo({-100, 0});
  Take();
  test.Scene().Destroy(a);
  // The new cell takes the same place, so the next move must treat it as newly entered and not as
  // the one destroyed.
  Cell("fresh", -100);
  test.MoveTo({-100, 0});
  EXPECT_EQ(Take(), (Lines{"fresh:enter", "fresh:over"})) << "the destroyed cell gets nothing more";

  SceneObject* fresh = test.Scene().Find("fresh");
  fresh->SetActive(false);
  // A deactivated object still exists, so unlike a destroyed one it hears its exit on the next
  // move, even at the same point.
  test.MoveTo({-100, 0});
  EXPECT_EQ(Take(), (Lines{"fresh:exit"}));
  fresh->SetActive(true);
  test.MoveTo({-100, 0});
  EXPECT_EQ(Take(), (Lines{"fresh:enter", "fresh:over"}));
}

TEST_F(PointerEvents, AHandlerThatDestroysItsObjectStopsDeliveryToIt) {
  class Vanisher : public Behaviour {
   public:
    void OnPointerEnter() override { Owner()->GetScene()->Destroy(Owner()); }
    const char* TypeName() const override { return "Vanisher"; }
  };
  SceneObject* cell = Cell("a", 0);
  // Added after the journal, which therefore notes the enter before this handler destroys the
  // object.
  cell->AddComponent<Vanisher>();
  test.MoveTo({0, 0});
  EXPECT_EQ(Take(), (Lines{"a:enter"})) << "no over after the object is gone";
  test.MoveTo({0, 0});
  EXPECT_EQ(Take(), Lines{});
}

}  // namespace
