#pragma once
// The crossword editor screen: the designer types a word (or takes a random one), lists every
// word its letters allow as buttons in three columns (words recent levels use are marked),
// picks some, and builds every strict crossword of them, a bounded share a frame, each drawn fully
// open in a scrollable two-column list. A click wiggles a crossword and selects it; the save
// button (or Ctrl+S) writes the selected one as a new level. The data and the search are the
// EditorSession's; this class only shows them.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "boards/BaseBoard.h"
#include "editor/builder/EditorSession.h"
#include "platform/core/Ref.h"
#include "shared/ScreenFitting.h"

namespace engine {
class InputField;
class SceneObject;
}  // namespace engine

class CEditor : public BaseBoard {
 public:
  const char* TypeName() const override { return "CEditor"; }

  // At most this many new layouts are drawn in one frame, so a step that finds many still
  // fits the frame; the rest follow in the next frames.
  static constexpr std::size_t kLayoutsDrawnPerFrame = 1;
  // Wiggle of a clicked crossword: to +15 degrees, to -15, back to 0.
  static constexpr float kWiggleAngle = 15.0f;
  static constexpr float kWiggleStepTime = 0.15f;
  static constexpr float kWiggleBackTime = 0.075f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The press handler of every button of the screen: acts on the currently selected object.
  void EditorButtonPress();
  void PutToTextFiledRandomWord();
  void UpdateCanBeFirstLastLetterText();
  void UpdateSizeLimitButtonText();
  void DeleteAllWordButtons();
  // Marks the candidates the last levels use: light red, written "+word+".
  void MarkAlreadyUsedWords();
  // Wiggles and selects the first drawn crossword within 150 units (in x and in y) of a
  // pointer press this frame.
  void CheckClickOnCrossword();
  // Saves the selected crossword under the number typed in the level-number field (or the
  // next free one); an existing level is replaced only when saving the same crossword at the
  // same number is asked for twice in a row.
  void SaveCrossword(const std::string& serializationStr);
  void SaveSelectedCrossword();

  EditorSession m_session;
  std::vector<engine::ObjectRef> m_allWordsButtons;
  std::vector<engine::ObjectRef> m_allCrosswordsVisualization;
  int m_selectedCrossword = -1;
  // The resources folder levels are saved into (the one the game reads).
  std::string m_resourcesDir;

  engine::ObjectRef m_buildWordsButton;
  engine::ObjectRef m_buildCrosswordsButton;
  engine::ObjectRef m_pauseCrosswordsButton;
  engine::ObjectRef m_getRandomWordButton;
  engine::ObjectRef m_canBeFirstLastLetterButton;
  engine::ObjectRef m_sizeLimitButton;
  engine::ObjectRef m_saveButton;
  engine::ObjectRef m_inputFieldObject;
  engine::ObjectRef m_levelNumberObject;
  engine::ObjectRef m_progressTextObj;
  engine::ObjectRef m_messageTextObj;
  // What the wheel scrolls (the word buttons and the drawn crosswords), under the toolbar.
  engine::ObjectRef m_content;
  // The content's place at rest, and how far the wheel has scrolled it up (0 at the top).
  float m_contentRestY = 0;
  float m_scrolled = 0;

  engine::InputField* InputField() const;
  engine::InputField* LevelNumberField() const;
  // The text on the message line (what the last action said).
  std::string MessageText() const;
  std::string ProgressText() const;
  // How far the content can scroll: its lowest item reaches the bottom of the screen.
  float MaxScroll() const;
  // The window changed shape: the screen is fitted again and the word buttons, the drawn
  // crosswords and the background take the places a start at that shape gives them.
  void FitToScreenAgain();

 private:
  void BindSceneObjects();
  // The progress line fits each of its texts to its box, measuring it at several font sizes in
  // every frame of a build: the fonts of all those sizes are opened and the line's letters
  // measured when the screen starts, not in the first frames of the first build.
  void MeasureProgressLineSizes();
  void WireButton(engine::SceneObject* button);
  void ListWordsOfTypedWord();
  void CreateWordButtons();
  void ToggleWordButton(std::size_t index);
  void StartBuild();
  void ClearDrawnCrosswords();
  void DrawPendingLayouts();
  void ShowOnlyLayoutsInView();
  void SelectCrossword(int index);
  void ScrollBy(float amount);
  engine::SceneObject* ContentParent() const;
  void ShowMessage(const std::string& text);
  void UpdateBuildButtons();
  // The background covers the whole game area, however wide.
  void CoverGameAreaWithBackground();

  // The pending overwrite: the crossword and the number a save has asked to confirm.
  int m_confirmCrossword = -1;
  int m_confirmLevel = 0;
  bool m_inputWasFocused = false;
  // The drawn layouts were taken away in this frame (a new build or a new word), or a build
  // started in it: the frame draws no new layout and searches one order only (Update).
  bool m_layoutsClearedThisFrame = false;
  bool m_buildStartedThisFrame = false;
  ScreenShapeWatch m_screenShape;
};
