/*
 * Runs the editor's screen: a typed or random word is listed as word buttons, the picked ones feed
 * a build that Update advances a step per frame, and the layouts it finds are drawn, clicked and
 * saved as levels. The word lists, the build and the saving live in m_session; this class holds
 * the scene objects that show them. Word buttons and drawn layouts match the session's words and
 * layouts by index, so the vectors are only appended to in order or cleared whole.
 * BindSceneObjects must run before the rest, which reaches the scene through the references it
 * fills.
 */
#include "editor/screen/CEditor.h"

#include <algorithm>
#include <cmath>

#include "boards/CrosswordWordCell.h"
#include "editor/builder/EditorTexts.h"
#include "editor/builder/LevelSaver.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/FileResources.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextMeasure.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/ScreenFitting.h"

using engine::Engine;
using engine::SceneObject;

namespace {

constexpr const char* kWordButtonTemplate = "Prefabs/editor_word_button";
constexpr int kWordButtonFontSize = 45;
constexpr int kPreviewSize = 380;
// Measured on each axis from the centre, so the part that answers a click is a 300 by 300 square
// inside the 380 wide preview.
constexpr float kClickDistance = 150;
// The wheel scrolls this far a notch; the lowest item stops this far above the screen's bottom.
constexpr float kScrollPerNotch = 100;
constexpr float kScrollBottomMargin = 40;
// Half the height of a word button and of a drawn crossword, for where the content ends.
constexpr float kWordButtonHalfHeight = 35;
// The crossword's number, as `lumbrix-levels build --save K` takes it, above its top left.
constexpr int kIndexFontSize = 30;
const engine::Color kIndexColor{0.79f, 0.75f, 0.84f, 1};
const engine::Color kPickedColor{0, 1, 0, 1};
const engine::Color kUsedColor{1, 0.5f, 0.5f, 1};
const engine::Color kSelectionColor{1.0f, 0.82f, 0.35f, 0.55f};

// A null button, a missing label or a label with no text component is passed over, so callers hand
// in the result of Get() unchecked.
void SetLabelColor(SceneObject* button, engine::Color color) {
  SceneObject* label = button ? button->FindChild("text_label") : nullptr;
  if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->color = color;
}

void SetText(SceneObject* object, const std::string& value) {
  if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->text = value;
}

}  // namespace

// The cast yields null when the resources are not served from files, and m_resourcesDir then keeps
// its initial value, which SaveCrossword passes on as it is.
void CEditor::Awake() {
  Engine& engine = Engine::Get();
  Globals::gLangPostfix = LanguagePostfixForDevice(engine.Locale().SystemLanguage());
  FitScreenToDesignCanvas(false);
  m_screenShape.Fitted(engine.GetScreen());
  if (auto* files = dynamic_cast<engine::FileResources*>(&engine.Resources())) m_resourcesDir = files->RootDir();
}

// The steps after BindSceneObjects reach the word field, the number field and the progress line
// through its references; run earlier, they would find them empty and quietly do nothing.
void CEditor::Start() {
  EditorSession::LoadDictionary();
  LoadResources();
  BindSceneObjects();
  PutToTextFiledRandomWord();
  UpdateCanBeFirstLastLetterText();
  UpdateSizeLimitButtonText();
  m_session.CheckAllCrosswords();
  if (engine::InputField* number = LevelNumberField()) number->SetText("");
  MeasureProgressLineSizes();
  CoverGameAreaWithBackground();
}

// The scale is worked out from rectSize, which scaling leaves alone, so calling this again after a
// change of shape does not multiply the earlier scale.
void CEditor::CoverGameAreaWithBackground() {
  SceneObject* background = Engine::Get().GetScene().Find("editor_background");
  if (!background) return;
  const engine::Vec2 size = background->rectSize;
  if (size.x <= 0 || size.y <= 0) return;
  // One factor for both axes keeps the picture's proportions, and the 1 keeps it from shrinking. A
  // background of 800x600 under a game area of 1600x900 gives max(1, 2, 1.5) = 2.
  const float k = std::max(
      {1.0f, static_cast<float>(Globals::gGameWidth) / size.x, static_cast<float>(Globals::gGameHeight) / size.y});
  background->localScale = {k, k, 1};
}

// Places everything anew from its index with the same EditorSession formulas that
// CreateWordButtons and DrawPendingLayouts use; a change to the placing has to be made in both
// places, or items would jump when the window changes shape.
void CEditor::FitToScreenAgain() {
  Engine& engine = Engine::Get();
  FitScreenToDesignCanvas(false);
  m_screenShape.Fitted(engine.GetScreen());
  for (std::size_t i = 0; i < m_allWordsButtons.size(); ++i)
    if (SceneObject* button = m_allWordsButtons[i].Get())
      button->localPosition = EditorSession::WordButtonPosition(static_cast<int>(i), Globals::gGameHeight);
  const int words = static_cast<int>(m_session.m_allPossibleWords.size());
  for (std::size_t i = 0; i < m_allCrosswordsVisualization.size(); ++i)
    if (SceneObject* root = m_allCrosswordsVisualization[i].Get())
      root->localPosition = EditorSession::LayoutPosition(static_cast<int>(i), Globals::gGameWidth, words);
  CoverGameAreaWithBackground();
  ScrollBy(0);  // the content's end may have come into view
  engine::Log("the editor is now laid out for " + std::to_string(engine.GetScreen().DeviceWidth()) + "x" +
              std::to_string(engine.GetScreen().DeviceHeight()));
}

// Only a best-fit text is measured, as any size between its limits may be picked for it while the
// line changes. The results are not kept here.
void CEditor::MeasureProgressLineSizes() {
  SceneObject* progress = m_progressTextObj.Get();
  const engine::Text* text = progress ? progress->GetComponent<engine::Text>() : nullptr;
  if (!text || !text->bestFit) return;
  // Every letter and digit the line shows during a build.
  const std::string sample = BuildProgressText(1234567890, 0) + EditorText(EditorTextId::BuildFinished, "1234567890") +
                             EditorText(EditorTextId::StoppedAtCap, "1234567890");
  // Taking the smaller of the two limits lets the loop run even when the minimum is set above the
  // maximum: limits 20 and 12 measure size 12 alone. Limits 0 and 3 measure 1, 2 and 3, since
  // sizes start at 1.
  const int low = std::min(text->bestFitMinSize, text->bestFitMaxSize);
  for (int size = std::max(1, low); size <= text->bestFitMaxSize; ++size)
    engine::MeasureTextBlock(sample, size, text->Style());
}

// Without Back nothing is bound and the references stay empty, which is why the other methods test
// what Get() returns.
void CEditor::BindSceneObjects() {
  engine::Scene& scene = Engine::Get().GetScene();
  m_back = scene.Find("Back");
  SceneObject* back = m_back.Get();
  if (!CommonFunctions::myassert(back != nullptr, "The editor scene has no Back")) return;
  // A missing child is reported but does not stop the binding: its reference is simply empty.
  const auto child = [back](const char* name) {
    SceneObject* found = back->FindChild(name);
    CommonFunctions::myassert(found != nullptr, std::string("The editor scene has no Back/") + name);
    return engine::ObjectRef(found);
  };
  m_buildWordsButton = child("build_words_button");
  m_buildCrosswordsButton = child("build_crosswords_button");
  m_pauseCrosswordsButton = child("pause_crosswords_button");
  m_sizeLimitButton = child("size_limit_button");
  m_getRandomWordButton = child("get_random_word_button");
  m_canBeFirstLastLetterButton = child("can_be_firts_last_letter");
  m_inputFieldObject = child("InputTextFile");
  m_progressTextObj = child("progress_text");
  m_saveButton = child("save_button");
  m_levelNumberObject = child("level_number_input");
  m_messageTextObj = child("editor_message");
  // An older scene without a scrolled part scrolls everything.
  SceneObject* content = back->FindChild("scroll_content");
  m_content = engine::ObjectRef(content ? content : back);
  // The height at which nothing is scrolled. ScrollBy sets the position from it each time instead
  // of adding to the current one, so it has to be read before the first scroll.
  m_contentRestY = content ? content->localPosition.y : back->localPosition.y;
  SetText(back->FindChild("size_limit_caption"), EditorText(EditorTextId::SizeLimitCaption));
  SetText(back->FindChild("first_last_letter_caption"), EditorText(EditorTextId::FirstLastLetterCaption));

  // Only the fixed buttons are wired here; word buttons are wired as CreateWordButtons makes them.
  for (SceneObject* button :
       {m_buildWordsButton.Get(), m_buildCrosswordsButton.Get(), m_pauseCrosswordsButton.Get(), m_sizeLimitButton.Get(),
        m_getRandomWordButton.Get(), m_canBeFirstLastLetterButton.Get(), m_saveButton.Get()})
    WireButton(button);
  CommonFunctions::SetButtonText(m_buildWordsButton.Get(), EditorText(EditorTextId::BuildWords), 0);
  CommonFunctions::SetButtonText(m_getRandomWordButton.Get(), EditorText(EditorTextId::RandomWord), 0);
  CommonFunctions::SetButtonText(m_buildCrosswordsButton.Get(), EditorText(EditorTextId::BuildCrosswords), 0);
  CommonFunctions::SetButtonText(m_pauseCrosswordsButton.Get(), EditorText(EditorTextId::Pause), 0);
  CommonFunctions::SetButtonText(m_saveButton.Get(), EditorText(EditorTextId::Save), 0);
  if (SceneObject* number = m_levelNumberObject.Get())
    SetText(number->FindChild("placeholder"), EditorText(EditorTextId::LevelNumberHint));
  // Building and pausing make sense only with words picked, so both stay hidden until
  // UpdateBuildButtons finds some.
  if (SceneObject* o = m_buildCrosswordsButton.Get()) o->SetActive(false);
  if (SceneObject* o = m_pauseCrosswordsButton.Get()) o->SetActive(false);
  if (SceneObject* o = m_progressTextObj.Get()) {
    o->SetActive(false);
    // Rewritten while a build runs and resting between its steps: kept out of the renderer's
    // layer, which would be composed again at each change.
    o->AddComponent<engine::ChangingPicture>();
  }
  // Start fills the word field after this, so a message that no random word was found is not wiped
  // here.
  ShowMessage("");
}

// Toolbar and word buttons share one listener, and EditorButtonPress finds out which was pressed.
// The listener holds a bare pointer to this editor, so it must not be called once the editor is
// gone.
void CEditor::WireButton(SceneObject* button) {
  auto* component = button ? button->GetComponent<engine::Button>() : nullptr;
  if (!CommonFunctions::myassert(component != nullptr, "an editor button has no button component")) return;
  component->AddListener([this] { EditorButtonPress(); });
  CommonFunctions::DisableButtonOverDownColors(component);
}

// Looked up at each call and null when the object or its component is absent, so callers check
// before use.
engine::InputField* CEditor::InputField() const {
  SceneObject* object = m_inputFieldObject.Get();
  return object ? object->GetComponent<engine::InputField>() : nullptr;
}

engine::InputField* CEditor::LevelNumberField() const {
  SceneObject* object = m_levelNumberObject.Get();
  return object ? object->GetComponent<engine::InputField>() : nullptr;
}

std::string CEditor::MessageText() const {
  auto* text = m_messageTextObj ? m_messageTextObj.Get()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

std::string CEditor::ProgressText() const {
  auto* text = m_progressTextObj ? m_progressTextObj.Get()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

void CEditor::ShowMessage(const std::string& text) { SetText(m_messageTextObj.Get(), text); }

void CEditor::PutToTextFiledRandomWord() {
  const std::string word = EditorSession::GetRandomWord();
  if (word.empty()) ShowMessage(EditorText(EditorTextId::NoRandomWord));
  if (engine::InputField* field = InputField()) field->SetText(word);
}

engine::SceneObject* CEditor::ContentParent() const { return m_content ? m_content.Get() : m_back.Get(); }

// How far the content can move up before its lowest item stands at the bottom margin; 0 when all
// of it already fits. The last word button and the last layout stand for the lowest ones, which
// relies on positions not rising again with the index.
float CEditor::MaxScroll() const {
  float lowest = 0;
  const std::size_t words = m_allWordsButtons.size();
  if (words > 0)
    lowest =
        EditorSession::WordButtonPosition(static_cast<int>(words - 1), Globals::gGameHeight).y - kWordButtonHalfHeight;
  // Layouts that could not be drawn count too, since they hold a place in the vector.
  const std::size_t drawn = m_allCrosswordsVisualization.size();
  if (drawn > 0)
    lowest = std::min(lowest, EditorSession::LayoutPosition(static_cast<int>(drawn - 1), Globals::gGameWidth,
                                                            static_cast<int>(m_session.m_allPossibleWords.size()))
                                      .y -
                                  kPreviewSize / 2.0f);
  const float screenBottom = -static_cast<float>(Globals::gGameHeight) / 2 + kScrollBottomMargin;
  // Heights grow upwards from the screen's centre. With a game height of 1000 the limit is -500 +
  // 40 = -460; content resting at 0 whose lowest edge is at -700 can scroll 240, and one ending at
  // -300 gives -160, which becomes 0.
  return std::max(0.0f, screenBottom - (m_contentRestY + lowest));
}

// ScrollBy(0) moves nothing by itself but brings the scroll back into range after the content has
// become shorter or the screen has changed; ScrollBy(-m_scrolled) returns to the top.
void CEditor::ScrollBy(float amount) {
  SceneObject* content = ContentParent();
  if (!content) return;
  m_scrolled = std::clamp(m_scrolled + amount, 0.0f, MaxScroll());
  content->localPosition.y = m_contentRestY + m_scrolled;
}

void CEditor::UpdateCanBeFirstLastLetterText() {
  // The switch keeps its marks; the caption under it says what it switches.
  CommonFunctions::SetButtonText(m_canBeFirstLastLetterButton.Get(), Globals::gCanBeFirstLastLetter ? "+++" : "---", 0);
}

void CEditor::UpdateSizeLimitButtonText() {
  const CrosswordBuilder& builder = m_session.m_driver.m_builder;
  CommonFunctions::SetButtonText(
      m_sizeLimitButton.Get(),
      std::to_string(builder.m_crosswordXSixeLimit) + "x" + std::to_string(builder.m_crosswordYSixeLimit) +
          EditorText(builder.m_sizeLimitEnabled ? EditorTextId::SwitchOn : EditorTextId::SwitchOff),
      0);
}

// A reference whose object is already gone is skipped, and the vector is emptied so that the next
// list's buttons start again from index 0.
void CEditor::DeleteAllWordButtons() {
  for (const engine::ObjectRef& button : m_allWordsButtons)
    if (SceneObject* object = button.Get()) Engine::Get().GetScene().Destroy(object);
  m_allWordsButtons.clear();
}

// Emptying the vector also starts the drawing over: Update compares its size with the session's
// layouts, and whatever the session still holds would be drawn again from the first one.
void CEditor::ClearDrawnCrosswords() {
  for (const engine::ObjectRef& drawn : m_allCrosswordsVisualization)
    if (SceneObject* object = drawn.Get()) Engine::Get().GetScene().Destroy(object);
  // Set only if something was drawn, as otherwise there is no cleared picture to spare the frame
  // for.
  if (!m_allCrosswordsVisualization.empty()) m_layoutsClearedThisFrame = true;
  m_allCrosswordsVisualization.clear();
  // Both are indices into the vector just emptied; kept, they would point at some other layout of
  // the next build.
  m_selectedCrossword = -1;
  m_confirmCrossword = -1;
}

// To be called after each change to the picked words or to the pause, as nothing else brings these
// two buttons up to date.
void CEditor::UpdateBuildButtons() {
  const bool picked = !m_session.m_wordsToUse.empty();
  if (SceneObject* o = m_buildCrosswordsButton.Get()) o->SetActive(picked);
  if (SceneObject* o = m_pauseCrosswordsButton.Get()) o->SetActive(picked);
  CommonFunctions::SetButtonText(m_pauseCrosswordsButton.Get(),
                                 EditorText(m_session.IsPaused() ? EditorTextId::Resume : EditorTextId::Pause), 0);
}

// The pressed button is taken to be the event system's selected object; with none selected the
// press is ignored. Fixed buttons are compared first, and only then are the word buttons searched.
void CEditor::EditorButtonPress() {
  SceneObject* pressed = Engine::Get().Events().CurrentSelectedObject();
  if (!pressed) return;
  if (pressed == m_buildWordsButton.Get()) {
    ListWordsOfTypedWord();
  } else if (pressed == m_sizeLimitButton.Get()) {
    // A reference into the builder itself, so the flip changes the builder's setting directly and
    // the button's text is then read back from it.
    bool& sizeLimit = m_session.m_driver.m_builder.m_sizeLimitEnabled;
    sizeLimit = !sizeLimit;
    UpdateSizeLimitButtonText();
  } else if (pressed == m_canBeFirstLastLetterButton.Get()) {
    Globals::gCanBeFirstLastLetter = !Globals::gCanBeFirstLastLetter;
    UpdateCanBeFirstLastLetterText();
  } else if (pressed == m_pauseCrosswordsButton.Get()) {
    m_session.TogglePause();
    UpdateBuildButtons();
  } else if (pressed == m_getRandomWordButton.Get()) {
    // A new word comes with its words listed, as if typed and listed.
    PutToTextFiledRandomWord();
    ListWordsOfTypedWord();
  } else if (pressed == m_buildCrosswordsButton.Get()) {
    StartBuild();
  } else if (pressed == m_saveButton.Get()) {
    SaveSelectedCrossword();
  } else {
    for (std::size_t i = 0; i < m_allWordsButtons.size(); ++i)
      if (m_allWordsButtons[i].Get() == pressed) {
        // The button's index is also its word's index in m_allPossibleWords.
        ToggleWordButton(i);
        break;
      }
  }
}

// The old buttons and layouts go first, because ListWords changes the list their indices refer to.
// A word that is refused leaves the screen without buttons and shows the word in its normalized
// form.
void CEditor::ListWordsOfTypedWord() {
  ClearDrawnCrosswords();
  DeleteAllWordButtons();
  ScrollBy(-m_scrolled);
  // The last build's progress belongs to the words it built.
  if (SceneObject* progress = m_progressTextObj.Get()) progress->SetActive(false);
  const std::string typed = InputField() ? InputField()->text : "";
  if (!m_session.ListWords(typed)) {
    ShowMessage(EditorText(EditorTextId::NotAWord, EditorSession::NormalizeTypedWord(typed)));
  } else {
    ShowMessage("");
    CreateWordButtons();
  }
  UpdateBuildButtons();
}

void CEditor::CreateWordButtons() {
  SceneObject* back = ContentParent();
  if (!back) return;
  engine::TemplateLibrary& templates = Engine::Get().Templates();
  for (std::size_t i = 0; i < m_session.m_allPossibleWords.size(); ++i) {
    SceneObject* button = templates.Instantiate(kWordButtonTemplate, back);
    // Stopping, rather than skipping one word, keeps button i matched to word i for those already
    // made.
    if (!CommonFunctions::myassert(button != nullptr, std::string("cannot build ") + kWordButtonTemplate)) break;
    button->localScale = {1, 1, 1};
    WireButton(button);
    const std::string& word = m_session.m_allPossibleWords[i];
    CommonFunctions::SetButtonText(button, word, kWordButtonFontSize);
    button->localPosition = EditorSession::WordButtonPosition(static_cast<int>(i), Globals::gGameHeight);
    m_allWordsButtons.emplace_back(button);
  }
  MarkAlreadyUsedWords();
}

// Runs both for new buttons and after a save. The loop is bounded by both sizes because
// CreateWordButtons may have stopped before the last word.
void CEditor::MarkAlreadyUsedWords() {
  for (std::size_t i = 0; i < m_allWordsButtons.size() && i < m_session.m_allPossibleWords.size(); ++i) {
    const std::vector<int> levels = m_session.RecentLevelsUsing(i);
    if (levels.empty()) continue;
    const std::string& word = m_session.m_allPossibleWords[i];
    // A picked word keeps its picked colour (marked again after a save, it is still picked).
    const bool picked =
        std::find(m_session.m_wordsToUse.begin(), m_session.m_wordsToUse.end(), word) != m_session.m_wordsToUse.end();
    SetLabelColor(m_allWordsButtons[i].Get(), picked ? kPickedColor : kUsedColor);
    // Built from the session's word and not from the label, so marking twice still gives +word+
    // and never ++word++.
    CommonFunctions::SetButtonText(m_allWordsButtons[i].Get(), "+" + word + "+", kWordButtonFontSize);
    for (int level : levels)
      engine::Log(EditorText(EditorTextId::LogWordUsedRecently,
                             {std::to_string(m_session.m_checker.m_maxAvailableCrossword + 1), m_session.m_builtWord,
                              word, std::to_string(level)}));
  }
}

void CEditor::ToggleWordButton(std::size_t index) {
  // The session decides whether the word is now picked, and the colour follows its answer.
  const bool picked = m_session.ToggleWord(index);
  SetLabelColor(m_allWordsButtons[index].Get(), picked ? kPickedColor : engine::Color::White());
  UpdateBuildButtons();
}

// The drawn layouts are removed before ScrollBy(0), so the scroll range is worked out from the
// words alone.
void CEditor::StartBuild() {
  ClearDrawnCrosswords();
  ScrollBy(0);
  m_buildStartedThisFrame = true;
  m_session.StartBuild(Engine::Get().Clock().NowMilliseconds());
  if (SceneObject* progress = m_progressTextObj.Get()) progress->SetActive(true);
  // Read only after the session has started the build, so that the line does not show a text from
  // before it.
  SetText(m_progressTextObj.Get(), m_session.m_progressText);
  ShowMessage("");
  UpdateBuildButtons();
}

// The order within a frame matters: input that may clear or start things comes first, then one
// build step, then drawing, and only then hiding and click tests, which thus see the layouts added
// in this frame.
void CEditor::Update() {
  Engine& engine = Engine::Get();
  const engine::Input& input = engine.GetInput();
  // A window that has changed shape lays the screen out again, once the shape has settled.
  if (m_screenShape.ShapeSettled(engine.GetScreen(), engine.DeltaTime()) && !input.PointerHeld()) FitToScreenAgain();
  // The wheel scrolls the words and crosswords under the toolbar, between their ends.
  if (input.WheelDelta() != 0) ScrollBy(input.WheelDelta() * -kScrollPerNotch);

  // Enter in the word field lists its words; Ctrl+S saves the selected crossword.
  const bool enter = std::find(input.KeysPressed().begin(), input.KeysPressed().end(), engine::Key::Enter) !=
                     input.KeysPressed().end();
  // Uses the focus seen in the previous frame, since the field may already have given it up on
  // this same Enter.
  if (enter && m_inputWasFocused) ListWordsOfTypedWord();
  if (std::find(input.KeysPressed().begin(), input.KeysPressed().end(), engine::Key::Save) != input.KeysPressed().end())
    SaveSelectedCrossword();
  m_inputWasFocused = InputField() && InputField()->IsFocused();

  // The frame that takes the drawn layouts away has the renderer mend its layer where they
  // lay, and the one that starts a build shows the progress line for the first time: such a
  // frame draws no new layout and its step searches one order only. A frame that draws a
  // waiting layout (over a millisecond in software) searches for half as long, and layouts a
  // full step finds wait for the next frame, so no frame both searches in full and draws.
  const bool lightFrame = m_layoutsClearedThisFrame || m_buildStartedThisFrame;
  // Copied and reset together, so each flag lightens one frame. The Enter handling above can still
  // set one for this frame; a flag set later in Update would count for the next.
  m_layoutsClearedThisFrame = m_buildStartedThisFrame = false;
  // Taken before the step, so a layout found in this frame waits until the next one to be drawn.
  const bool layoutWaiting = m_allCrosswordsVisualization.size() < m_session.Layouts().size();
  if (m_session.IsBuilding()) {
    CrosswordBuildDriver& driver = m_session.m_driver;
    // The budget is the driver's lasting setting, changed for one step and put back below. Without
    // that, halving would add up from frame to frame: 1000, 500, 250 and so on.
    const std::size_t budget = driver.m_stepTrialBudget;
    if (lightFrame)
      driver.m_stepTrialBudget = 0;
    else if (layoutWaiting)
      driver.m_stepTrialBudget = budget / 2;
    m_session.Step(engine.Clock().NowMilliseconds());
    driver.m_stepTrialBudget = budget;
    SetText(m_progressTextObj.Get(), m_session.m_progressText);
  }
  if (!lightFrame && layoutWaiting) DrawPendingLayouts();
  ShowOnlyLayoutsInView();
  if (input.PointerPressedThisFrame()) CheckClickOnCrossword();
}

void CEditor::ShowOnlyLayoutsInView() {
  // A layout is drawn (and its squares walked) only while some of it can be on the screen:
  // a long build holds a hundred of them, most scrolled out of sight.
  const float reach = static_cast<float>(Globals::gGameHeight) / 2 + kPreviewSize;
  for (const engine::ObjectRef& ref : m_allCrosswordsVisualization)
    if (SceneObject* drawn = ref.Get()) {
      // With a game height of 1000 the reach is 500 + 380 = 880. A preview extends 190 from its
      // centre, so it is switched on while still 190 beyond the edge, and the switch is never
      // seen.
      const bool inView = std::fabs(drawn->WorldPosition().y) < reach;
      if (drawn->ActiveSelf() != inView) drawn->SetActive(inView);
    }
}

// Continues where the last frame stopped: the count of entries so far is the index of the next
// layout. The limit per frame spreads a large batch over several frames.
void CEditor::DrawPendingLayouts() {
  SceneObject* back = ContentParent();
  const auto& layouts = m_session.Layouts();
  if (!back) return;
  for (std::size_t drawn = 0; drawn < kLayoutsDrawnPerFrame && m_allCrosswordsVisualization.size() < layouts.size();
       ++drawn) {
    const std::size_t index = m_allCrosswordsVisualization.size();
    const std::shared_ptr<CrosswordList>& layout = layouts[index];
    std::vector<std::shared_ptr<CrosswordWordCell>> cells;
    SceneObject* root = VisualizeCrossword(*layout, kPreviewSize, kPreviewSize, false, cells, false);
    if (!root) {
      // The empty entry keeps later layouts matched to their index and number; without it this
      // same layout would be tried again and hold up those after it.
      m_allCrosswordsVisualization.emplace_back();
      continue;
    }
    // The name also serves as text: SelectCrossword shows it as the message.
    root->SetName(EditorSession::LayoutText(*layout));
    // Shown open and unmoving: drawn once into the renderer's layer the frame it appears.
    root->AddComponent<engine::StillPicture>();
    for (const auto& word : *layout)
      if (word) word->ShowWord(false, 0);
    // Its number, as saving by number takes it.
    SceneObject* number = Engine::Get().GetScene().CreateObject("crossword_index", root);
    // The number is a child of the scaled root, so sizes and offsets are divided by that scale to
    // come out the same for every layout. At scale 0.5 the label is scaled by 2 and placed at x =
    // -130 / 0.5 = -260, which shows as -130 again. A scale that is not positive counts as 1,
    // which avoids dividing by zero.
    const float scale = root->localScale.x > 0 ? root->localScale.x : 1.0f;
    number->SetRectSize({120, 40});
    number->localScale = {1 / scale, 1 / scale, 1};
    number->localPosition = {(-kPreviewSize / 2.0f + 60) / scale, (kPreviewSize / 2.0f + 10) / scale, 0};
    auto& label = number->AddComponent<engine::Text>();
    label.text = std::to_string(index + 1);
    label.fontSize = kIndexFontSize;
    label.color = kIndexColor;
    label.raycastTarget = false;
    root->SetParent(back, false);
    root->localPosition = EditorSession::LayoutPosition(static_cast<int>(index), Globals::gGameWidth,
                                                        static_cast<int>(m_session.m_allPossibleWords.size()));
    m_allCrosswordsVisualization.emplace_back(root);
  }
}

// Takes the first layout whose square holds the pointer and stops there, so one click selects at
// most one.
void CEditor::CheckClickOnCrossword() {
  Engine& engine = Engine::Get();
  const engine::Screen& screen = engine.GetScreen();
  const engine::Vec3 world =
      engine.MainCamera().ScreenToWorld(engine.GetInput().PointerPosition(), screen.Width(), screen.Height());
  for (std::size_t i = 0; i < m_allCrosswordsVisualization.size(); ++i) {
    SceneObject* drawn = m_allCrosswordsVisualization[i].Get();
    if (!drawn) continue;
    const engine::Vec3 at = drawn->WorldPosition();
    if (std::fabs(at.x - world.x) >= kClickDistance || std::fabs(at.y - world.y) >= kClickDistance) continue;
    engine::TweenTimer& tweens = engine.Tweens();
    // A second click during the wiggle would otherwise run its turns together with those still
    // waiting from the first.
    tweens.CancelAll(drawn);
    tweens.RotateZ(drawn, kWiggleAngle, kWiggleStepTime);
    // The delays chain the three turns: one way from time 0, the other way after one step, and
    // back upright after two.
    tweens.RotateZ(drawn, -kWiggleAngle, kWiggleStepTime).SetDelay(kWiggleStepTime);
    tweens.RotateZ(drawn, 0, kWiggleBackTime).SetDelay(2 * kWiggleStepTime);
    SelectCrossword(static_cast<int>(i));
    return;
  }
}

// The index must belong to a layout that was drawn, since its object is used unchecked below;
// CheckClickOnCrossword skips the empty ones. Choosing the selected layout again returns at once
// and so keeps a save that waits for confirmation.
void CEditor::SelectCrossword(int index) {
  if (index == m_selectedCrossword) return;
  const auto frameOf = [this](int i) -> SceneObject* {
    if (i < 0 || static_cast<std::size_t>(i) >= m_allCrosswordsVisualization.size()) return nullptr;
    SceneObject* drawn = m_allCrosswordsVisualization[static_cast<std::size_t>(i)].Get();
    return drawn ? drawn->FindChild("selection_frame") : nullptr;
  };
  // The old frame is looked up through the previous index, so this comes before
  // m_selectedCrossword changes. With nothing selected the index is -1 and no frame is found.
  if (SceneObject* old = frameOf(m_selectedCrossword)) Engine::Get().GetScene().Destroy(old);
  m_selectedCrossword = index;
  m_confirmCrossword = -1;
  SceneObject* drawn = m_allCrosswordsVisualization[static_cast<std::size_t>(index)].Get();
  // A light square behind the squares, as large as the preview's space.
  SceneObject* frame = Engine::Get().GetScene().CreateObject("selection_frame", drawn);
  const float scale = drawn->localScale.x > 0 ? drawn->localScale.x : 1.0f;
  // 380 + 20 gives a square of 400 once the root's scale is applied, 10 more than the preview on
  // each side.
  frame->SetRectSize({(kPreviewSize + 20) / scale, (kPreviewSize + 20) / scale});
  auto& image = frame->AddComponent<engine::Image>();
  image.color = kSelectionColor;
  image.raycastTarget = false;
  // As the first child it is drawn before the squares and so lies behind them.
  frame->SetAsFirstSibling();
  ShowMessage(drawn->Name());
}

void CEditor::SaveSelectedCrossword() {
  const auto& layouts = m_session.Layouts();
  // The drawn index is used directly on the session's layouts, which works because
  // DrawPendingLayouts adds one entry for each layout.
  if (m_selectedCrossword < 0 || static_cast<std::size_t>(m_selectedCrossword) >= layouts.size()) {
    ShowMessage(EditorText(EditorTextId::SelectFirst));
    return;
  }
  SaveCrossword(EditorSession::SavedLevelText(*layouts[static_cast<std::size_t>(m_selectedCrossword)]));
}

// A save that needs confirming takes two calls: the first stores the layout and level it asked
// about, the second passes as confirmed only if both are still the same.
void CEditor::SaveCrossword(const std::string& serializationStr) {
  const std::string numberText = LevelNumberField() ? LevelNumberField()->text : "";
  const std::optional<int> typed = LevelSaver::ParseLevelNumber(numberText);
  const int wanted = typed ? *typed : m_session.NextFreeLevelNumber();
  // If layout 2 needed confirming as level 57, saving it again as 57 is confirmed; typing 58 or
  // selecting layout 3 in between makes it a new question.
  const bool confirmed = m_confirmCrossword == m_selectedCrossword && m_confirmLevel == wanted;
  const EditorSession::SaveOutcome outcome =
      m_session.SaveLevel(serializationStr, numberText, confirmed, m_resourcesDir);
  // Any outcome that asks for nothing drops the stored question, so an old confirmation cannot
  // serve a later save.
  m_confirmCrossword = outcome.m_needsConfirmation ? m_selectedCrossword : -1;
  m_confirmLevel = outcome.m_needsConfirmation ? outcome.m_level : 0;
  ShowMessage(outcome.m_message);
  if (!outcome.m_saved) return;
  engine::Log(EditorText(EditorTextId::LogSavedAsLevel, std::to_string(outcome.m_level)));
  // The saved level is now one of the recent ones: its words are marked as used.
  MarkAlreadyUsedWords();
}
