// Every text of the start screen, the level screen and the dialogs lies inside the element it
// is drawn on (the pill, button, bubble or panel behind it) with a margin, for the game's real
// texts in both languages on a phone, a tall phone and a tablet. Measured with the real fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdRewardDialog.h"
#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "boards/MapBoard.h"
#include "dialogs/Dialog.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/MoreGamesDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/WinDialog.h"
#include "gameplay/GameBoard.h"
#include "platform/core/SceneObject.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Components.h"
#include "platform/ui/TextMeasure.h"
#include "shared/Globals.h"
#include "shared/TextIds.h"
#include "support/TestEngine.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

struct FitCase {
  const char* language;
  int width, height;
};

std::string PathOf(const SceneObject* object) {
  std::string path;
  for (; object; object = object->Parent()) path = "/" + object->Name() + path;
  return path;
}

// The element a text is drawn on: the nearest object, itself or above, that draws a visible
// image in a rectangle (a see-through hit area is no element).
const SceneObject* ElementOf(const SceneObject* textObject) {
  for (const SceneObject* up = textObject; up; up = up->Parent())
    if (const auto* image = up->GetComponent<engine::Image>();
        image && image->enabled && image->color.a > 0 && up->hasRect)
      return up;
  return nullptr;
}

// The room kept free between a text and the edges of its element: 15 % of the element's
// smaller side, from 8 units (small badges) to 48 (panels).
constexpr float kMostMargin = 48;
float MarginOf(const SceneObject* element) {
  return std::clamp(0.15f * std::min(element->rectSize.x, element->rectSize.y), 8.0f, kMostMargin);
}

// A pill's ends are half circles: at a height y from its middle line the end lies this much
// further in than the rectangle's edge.
float PillEndInset(const SceneObject* element, float y) {
  static const char* const kPills[] = {"sprites/button_pill", "sprites/dialogs/button_gold", "sprites/counter_pill",
                                       "sprites/word_field", "sprites/word_field_red"};
  const std::string& sprite = element->GetComponent<engine::Image>()->sprite;
  if (std::find(std::begin(kPills), std::end(kPills), sprite) == std::end(kPills)) return 0;
  const float r = element->rectSize.y / 2;
  return r - std::sqrt(std::max(0.0f, r * r - y * y));
}

// A speech bubble's tail hangs below its body: the bottom of the rectangle that holds no text
// (48 of the bubble picture's 260).
float TailHeight(const SceneObject* element) {
  return element->GetComponent<engine::Image>()->sprite == "sprites/bubble" ? element->rectSize.y * 48 / 260 : 0;
}

// The measured box of the drawn text in the text object's own space: its size at the drawn
// font size, placed in the rectangle (less the text's margin) by the alignment.
void TextBox(const engine::Text& text, Vec2& low, Vec2& high) {
  const int size = text.DrawnFontSize();
  const Vec2 measured = engine::MeasureTextBlock(text.LaidOutText(size), size, text.Style());
  const Vec2 inner = text.InnerBox();
  const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  low.x = column == 0 ? -inner.x / 2 : column == 1 ? -measured.x / 2 : inner.x / 2 - measured.x;
  high.y = row == 0 ? inner.y / 2 : row == 1 ? measured.y / 2 : -inner.y / 2 + measured.y;
  high.x = low.x + measured.x;
  low.y = high.y - measured.y;
}

class TextFit : public ::testing::TestWithParam<FitCase> {
 protected:
  static constexpr float kDt = 0.01f;

  void SetUp() override { Start("US"); }  // a country that is not asked for consent

  void Start(const char* country) {
    app = nullptr;
    test.reset();
    TestEngineOptions options;
    options.language = GetParam().language;
    options.country = country;
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    test = std::make_unique<TestEngine>(options);
    RegisterGameBehaviours();
    test->Get().Templates().LoadScene("scenes/game");
    test->Frames(1, kDt);
    app = Globals::gGameApp;
    ASSERT_NE(app, nullptr);
    test->RunFor(1.5f, kDt);
  }

  // Checks every drawn text under root; `what` names the situation in failures.
  void CheckTexts(const SceneObject* root, const std::string& what, bool someText = true) {
    ASSERT_NE(root, nullptr) << what;
    int checked = 0;
    for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>(false)) {
      const SceneObject* object = text->Owner();
      if (!object->ActiveInHierarchy() || text->text.empty() || !object->hasRect) continue;
      if (text->text == " ") continue;  // a closed grid square shows no letter
      const std::string where = what + ": " + PathOf(object) + " \"" + text->text + "\"";
      const SceneObject* element = ElementOf(object);
      if (!element) continue;  // a free label (the debug texts)
      ++checked;
      Vec2 low, high;
      TextBox(*text, low, high);
      const Vec2 inner = text->InnerBox();
      EXPECT_LE(high.x - low.x, inner.x + 0.5f) << where << " is wider than its own box";
      EXPECT_LE(high.y - low.y, inner.y + 0.5f) << where << " is taller than its own box";
      // The box's corners in the element's space (rectangles are centred, nothing is turned).
      const Vec3 a = element->InverseTransformPoint(object->TransformPoint({low.x, low.y, 0}));
      const Vec3 b = element->InverseTransformPoint(object->TransformPoint({high.x, high.y, 0}));
      const float m = MarginOf(element);
      const float farY = std::max(std::fabs(a.y), std::fabs(b.y)) + m;
      const float halfW = element->rectSize.x / 2 - m - PillEndInset(element, farY);
      const float bottom = -element->rectSize.y / 2 + m + TailHeight(element), top = element->rectSize.y / 2 - m;
      EXPECT_GE(std::min(a.x, b.x), -halfW - 0.5f) << where << " runs into the left edge of " << element->Name();
      EXPECT_LE(std::max(a.x, b.x), halfW + 0.5f) << where << " runs into the right edge of " << element->Name();
      EXPECT_GE(std::min(a.y, b.y), bottom - 0.5f) << where << " runs into the bottom edge of " << element->Name();
      EXPECT_LE(std::max(a.y, b.y), top + 0.5f) << where << " runs into the top edge of " << element->Name();
    }
    if (someText) {
      EXPECT_GT(checked, 0) << what << ": no text was checked";
    }
  }

  // The widest word of ten letters (the longest a level allows) in the language's dictionary,
  // as the word field shows it.
  std::string WidestLongWord(const engine::Text& style) {
    std::ifstream in(std::string(LUMBRIX_RESOURCES_DIR) + "/Data/dictionary_" + GetParam().language + ".txt");
    std::string line, widest;
    float widestWidth = 0;
    while (std::getline(in, line)) {
      if (engine::utf8::Length(line) != 10) continue;
      const std::string shown = engine::utf8::ToUpper(line);
      const float w = engine::MeasureTextBlock(shown, style.fontSize, style.Style()).x;
      if (w > widestWidth) widestWidth = w, widest = shown;
    }
    return widest;
  }

  void CloseAndSettle(Dialog* dialog) {
    if (dialog) dialog->Close();
    test->RunFor(1.0f, kDt);
  }

  std::unique_ptr<TestEngine> test;
  GameApp* app = nullptr;
};

TEST_P(TextFit, StartScreenAndEveryMascotPhrase) {
  SceneObject* back = test->Scene().Find("Back");
  CheckTexts(back->FindChild("button_play"), "play button");
  CheckTexts(back->FindChild("coins_button"), "coin counter");
  SceneObject* bubble = back->FindPath("person/character_root/character_bubble");
  ASSERT_NE(bubble, nullptr);
  bubble->SetActive(true);
  bubble->localScale = {1, 1, 1};
  std::vector<int> ids = {TextIds::kMascotTutorialPhrase};
  for (int first : {TextIds::kPhrasesStartGame, TextIds::kPhrasesGameComplete, TextIds::kPhrasesLevelPassed,
                    TextIds::kPhrasesLevelPassedFast, TextIds::kPhrasesLevelPassedManyWords})
    for (int id = first; app->IsHaveGameText(id); ++id) ids.push_back(id);
  for (int id : ids) {
    app->m_mapBoard->SetPersonBuubleTextStr(app->GetGameText(id));
    CheckTexts(bubble, "mascot phrase " + std::to_string(id));
  }
}

TEST_P(TextFit, LevelHudAndTheLongestWord) {
  GameBoard* board = app->m_gameBoard.Get();
  board->PlayLevelDirectly(1);
  test->RunFor(2.5f, kDt);
  SceneObject* back = test->Scene().Find("Back");
  CheckTexts(back->FindChild("button_hint"), "hint button");
  CheckTexts(back->FindChild("chest_button"), "chest button", false);  // empty without bonus words
  SceneObject* field = back->FindChild("word_field");
  ASSERT_NE(field, nullptr);
  const engine::Text* shown = field->FindChild("text") ? field->FindChild("text")->GetComponent<engine::Text>()
                                                       : field->FindChild("word")->GetComponent<engine::Text>();
  const std::string word = WidestLongWord(*shown);
  ASSERT_FALSE(word.empty());
  field->SetActive(true);
  GameBoard::SetWorldFiledWord(field, word, false);
  CheckTexts(field, "word field");
  GameBoard::SetWorldFiledWord(field, engine::utf8::ToUpper(app->GetGameText(4)), false);
  CheckTexts(field, "word field notice");
}

TEST_P(TextFit, EveryDialog) {
  auto check = [&](Dialog* dialog, const std::string& name, float settle) {
    ASSERT_NE(dialog, nullptr) << name;
    test->RunFor(settle, kDt);
    CheckTexts(dialog->Owner(), name);
    CloseAndSettle(dialog);
  };
  check(app->CreateOptionsDialog(), "options", 1.0f);
  check(app->CreateRateDialog(), "rate", 1.0f);
  check(app->CreateMoreGamesDialog(), "more games", 1.0f);
  check(app->CreateInfoDialog(204, 203), "information", 1.0f);
  check(app->CreateAdRewardDialog(false), "ad reward", 1.0f);
  Dialog* store = app->CreateStoreDialog();
  test->RunFor(1.0f, kDt);
  CheckTexts(store ? store->Owner() : nullptr, "store");
  for (int round = 0; round < 5 && !app->m_dialogs.empty(); ++round) {
    for (const auto& open : std::vector<engine::Ref<Dialog>>(app->m_dialogs))
      if (Dialog* d = open.Get()) d->Close();
    test->RunFor(1.0f, kDt);
  }
  app->m_gameBoard->PlayLevelDirectly(1);
  test->RunFor(2.5f, kDt);
  const std::vector<std::string> words =
      GetParam().language == std::string("ru")
          ? std::vector<std::string>{"кот", "ток", "сынок", "корт", "крот", "рок"}
          : std::vector<std::string>{"cat", "act", "price", "crate", "trace", "react"};
  check(app->CreateBonusWordsDialog(words), "bonus words", 1.0f);
  check(app->CreateWinDialog(3), "win", 4.0f);
}

TEST_P(TextFit, ConsentQuestion) {
  Start("DE");  // a listed country: the question opens at the first start
  const SceneObject* dialog = test->Scene().Find("GDPRVertical");
  ASSERT_NE(dialog, nullptr);
  CheckTexts(dialog, "consent");
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFit,
                         ::testing::Values(FitCase{"ru", 540, 960}, FitCase{"ru", 1080, 2400},
                                           FitCase{"ru", 1536, 2048}, FitCase{"ru", 1280, 720}, FitCase{"en", 540, 960},
                                           FitCase{"en", 1080, 2400}, FitCase{"en", 1536, 2048},
                                           FitCase{"en", 1280, 720}),
                         [](const ::testing::TestParamInfo<FitCase>& test) {
                           return std::string(test.param.language) + "_" + std::to_string(test.param.width) + "x" +
                                  std::to_string(test.param.height);
                         });

}  // namespace
