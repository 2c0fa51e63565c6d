#include "gameplay/GameBoard.h"
#include "boards/CrosswordWordVisuals.h"

#include "audio/SoundsManager.h"
#include "boards/BoardLayout.h"
#include "boards/Cell.h"
#include "boards/CrosswordWordCell.h"
#include "boards/MapBoard.h"
#include "boards/Screens.h"
#include "crossword/LevelFile.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "profile/CalmMotion.h"
#include "shared/CommonFunctions.h"
#include "shared/GameTexts.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

using namespace LevelScreenLayout;

GameBoard::GameBoard() = default;
GameBoard::~GameBoard() = default;

void GameBoard::PlayBoardSound(const std::string& soundName) {
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(soundName, 0, false);
}

SceneObject* GameBoard::InstantiateUnder(const std::string& path, SceneObject* parent) const {
  return Engine::Get().Templates().Instantiate(path, parent);
}

void GameBoard::DestroyLater(SceneObject* object, float seconds) const {
  if (object) Engine::Get().Tweens().DelayedCall(object, seconds, engine::DestroyWhenCalled(object));
}

void GameBoard::WasOpenedLetter(const CrosswordList& crossword, int posx, int posy) {
  CrosswordWord::WasOpenedLetterInCrossword(crossword, posx, posy);
}

// The first start of the level screen: it binds and fits the HUD before the start screen
// records the fitted positions, and stays inactive until a level is entered.
void GameBoard::Start() {
  // Keeps Update idle, its timers included, until a level is entered.
  m_boardActive = false;
  LoadResources();
  MoveAndScaleHudElements(true);
  if (!Globals::gNeedDebugButtons) {
    if (m_debugInfoObject) m_debugInfoObject->SetActive(false);
    if (m_buttonWin) m_buttonWin->SetActive(false);
  }
}

void GameBoard::Update() {
  if (!m_boardActive) return;
  Engine& engine = Engine::Get();
  const float dt = engine.DeltaTime();
  if (m_ignoreInputTimeLeft > 0) m_ignoreInputTimeLeft -= dt;
  m_timeFromLastCollectedWord += dt;
  m_timeFromLastTutorHand += dt;
  UpdateTutorial();
  HandleDelayedButtonPress();
  // While the square hint waits, a press is its answer, not the start of a word.
  if (!UpdateSquareHintInput()) UpdateMouseInput();
  UpdateKeyboardInput();
  UpdateStartCoinsJumpAnim();
  UpdateGyro();
  UpdateTimeToCreateWinDialog();
  UpdateTimeStartChestFlyToWinDialog();
  const engine::Screen& screen = engine.GetScreen();
  if (!m_wordTyped)
    UpdateWordTrail(
        engine.MainCamera().ScreenToWorld(engine.GetInput().PointerPosition(), screen.Width(), screen.Height()));
  if (!m_gameplayFinished) Globals::gLastPassedLevelInfo.m_playTime += dt;
  if (m_activeUserCrosswordWords) m_levelInfo.Update(LevelInfoText());
}

std::string GameBoard::LevelInfoText() const {
  int open = 0, words = 0;
  if (m_activeUserCrosswordWords)
    for (const auto& word : *m_activeUserCrosswordWords) {
      ++words;
      open += word->m_opened ? 1 : 0;
    }
  if (m_sideLevel) return LevelInfoLine::TitleText(m_sideLevel->m_title, open, words);
  return LevelInfoLine::Text(RootGameText(TextIds::kLevel), m_levelId, open, words);
}

void GameBoard::PlayLevelDirectly(int levelId) {
  // A finished level has slid its HUD out: put everything back first, as the win dialog's
  // continue button and the start screen's play button would.
  if (m_gameplayFinished) HideGameHud(false, false);
  m_boardActive = true;
  // The HUD comes in only for a level that loaded, as after the play button.
  if (!StartLoadCrossword(levelId)) {
    m_boardActive = false;
    if (MapBoard* map = Root<IScreens>() ? Root<IScreens>()->StartScreen() : nullptr)
      map->ReturnFromUnplayableLevel(levelId);
    return;
  }
  ShowGameHud();
}

bool GameBoard::StartLoadCrossword(int levelId) {
  m_sideLevel.reset();
  return LoadCrossword(levelId, LevelFile::Load(levelId, Engine::Get().Resources()));
}

bool GameBoard::StartLoadSideLevel(SideLevel level) {
  std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(level.m_text);
  m_sideLevel = std::move(level);
  // Level 0 is none of the numbered run: no tutorial, no forced ad, no level completed.
  return LoadCrossword(0, std::move(crossword));
}

std::string GameBoard::ProgressId() const {
  return m_sideLevel ? m_sideLevel->m_progressId : std::to_string(m_levelId);
}

bool GameBoard::LoadCrossword(int levelId, std::shared_ptr<CrosswordList> crossword) {
  PlayBoardSound("start_board");
  m_winDialogShouldBeAccelerated = false;
  m_timeFromCoinsJumpAnim = 0;
  engine::Scene& scene = Engine::Get().GetScene();
  if (SceneObject* debugList = scene.Find("debug_big_text_label")) scene.Destroy(debugList);
  Globals::gLastPassedLevelInfo.Reset();
  for (engine::TweenHandle& call : m_levelCalls) call.Cancel();
  m_levelCalls.clear();
  ClearWord(false);
  DeleteCells();
  m_collectedWords.clear();
  // The button lock of the last level's win must not hold into this one.
  m_ignoreInputTimeLeft = 0;
  m_gameplayFinished = false;
  m_levelResumed = false;
  m_symbolCellsWasShown = false;
  CancelSquareHint();
  if (m_debugInfoObject)
    if (auto* text = m_debugInfoObject->GetComponent<engine::Text>()) text->text = "Уровень " + std::to_string(levelId);

  m_levelId = levelId;
  m_activeUserCrosswordWords = std::move(crossword);
  std::vector<std::string> allWords;
  for (const auto& word : *m_activeUserCrosswordWords) allWords.push_back(word->m_word);
  // A level that cannot be played holds no crossword at all, so nothing can count it as
  // won; the grid of the level before goes too.
  const auto unplayable = [&](const std::string& why) {
    engine::LogError("level " + ProgressId() + " cannot be played: " + why);
    m_activeUserCrosswordWords = nullptr;
    if (SceneObject* previous = m_playerCrosswordVisualization.Get()) Engine::Get().GetScene().Destroy(previous);
    m_playerCrosswordVisualization = {};
    m_allCreatedCells.clear();
    return false;
  };
  if (allWords.empty()) return unplayable("it has no words");
  const std::string hash = CommonFunctions::BuildAllSymbolsStr(allWords, m_levelId);
  // The ring holds no more cells than that (they would overlap): such a level is passed
  // over rather than played on a ring whose letters cover each other.
  if (utf8::Length(hash) > static_cast<std::size_t>(LevelFile::kMaxWordLetters))
    return unplayable("its words need " + std::to_string(utf8::Length(hash)) + " letters, the ring holds " +
                      std::to_string(LevelFile::kMaxWordLetters));
  if (m_cells.empty()) CreateCells(1, static_cast<int>(utf8::Length(hash)));
  BuildActiveUserCrosswordVisualization(hash);
  // The saved progress comes first: coins go only on the letters still closed after it, so
  // each coin letter pays once per level however often the level is resumed.
  TryApplaySavedProgress();
  AddCoinsToAdditionalWord();
  UpdateGameTexts();
  m_levelInfo.Show(m_back.Get(), LevelInfoText());
  StarForceAdIfNeed();
  // A resumed level whose every letter was already open is won at once.
  CheckCrosswordFullyOpened(kHintRevealTime);
  return true;
}

void GameBoard::BuildActiveUserCrosswordVisualization(const std::string& hash) {
  if (CommonFunctions::myassert(utf8::Length(hash) == m_cells.size(),
                                "the letters of the level do not match the cells of the board")) {
    const std::vector<std::string> letters = utf8::Letters(CommonFunctions::RandomShuffleWordsInWord(hash));
    for (std::size_t i = 0; i < m_cells.size(); ++i)
      if (Cell* cell = m_cells[i].Get()) cell->SetChar(letters[i]);
  }
  BuildAllPossibleWords();
  if (!m_activeUserCrosswordWords) return;
  if (SceneObject* previous = m_playerCrosswordVisualization.Get()) {
    m_allCreatedCells.clear();
    Engine::Get().GetScene().Destroy(previous);
  }
  const float s = Globals::gNeedHudScale;
  const int maxWidth = static_cast<int>(Globals::gNeedGameBoundsScaleX * kGridMaxWidth);
  const int maxHeight =
      static_cast<int>(static_cast<float>(Globals::gGameHeight - Globals::gSafeAreaDelta) - kGridReservedHeight * s);
  SceneObject* grid =
      VisualizeCrossword(*m_activeUserCrosswordWords, maxWidth, maxHeight, true, m_allCreatedCells, false);
  m_playerCrosswordVisualization = grid;
  if (grid) {
    grid->SetParent(m_back.Get(), false);
    grid->localPosition = {0, s * static_cast<float>(kGridCentreY - Globals::gSafeAreaDelta / 2), 0};
  }
  ShowSymbolCells();
  ShowCrossword();
  if (m_levelId == kTutorialLevel)
    m_levelCalls.push_back(
        Engine::Get().Tweens().DelayedCall(Owner(), kTutorialLabelDelay, [this] { ShowTutorialTextLabel(); }));
}

void GameBoard::ShowSymbolCells() {
  auto& tweens = Engine::Get().Tweens();
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    Cell* cell = m_cells[i].Get();
    if (!cell) continue;
    tweens.MoveLocal(cell->Owner(), cell->m_needPosition, CalmMotion::Flight(kCellFlyInTime))
        .SetEase(CalmMotion::On() ? engine::Ease::InOutSine : engine::Ease::InOutBack)
        .SetDelay(CalmMotion::Flight(kCellFlyInStagger) * static_cast<float>(i));
  }
  const float settle =
      CalmMotion::Flight(kCellFlyInStagger) * static_cast<float>(m_cells.empty() ? 0 : m_cells.size() - 1) +
      CalmMotion::Flight(kCellFlyInTime);
  m_levelCalls.push_back(tweens.DelayedCall(Owner(), settle, [this] { m_symbolCellsWasShown = true; }));
}

void GameBoard::ShowCrossword() {
  auto& tweens = Engine::Get().Tweens();
  const float squares = static_cast<float>(m_allCreatedCells.size());
  const float top = static_cast<float>(Globals::gGameHeight / 2 + kGridOffscreenMargin);
  for (std::size_t i = 0; i < m_allCreatedCells.size(); ++i) {
    const float delay = CalmMotion::Flight(kGridDropInSpread) / squares * static_cast<float>(i);
    for (SceneObject* object : {m_allCreatedCells[i]->m_object.Get(), m_allCreatedCells[i]->m_shadowObject.Get()}) {
      if (!object) continue;
      const Vec3 place = object->WorldPosition();
      object->SetWorldPosition({place.x, top, place.z});
      tweens.MoveWorld(object, place, CalmMotion::Flight(kGridDropInTime))
          .SetEase(engine::Ease::InOutQuart)
          .SetDelay(delay);
    }
  }
}

// Gives coins only to the words marked as additional.
void GameBoard::AddCoinsToAdditionalWord() {
  if (!m_activeUserCrosswordWords) return;
  for (const auto& word : *m_activeUserCrosswordWords)
    if (word->m_additionalWord) CrosswordWordVisuals::AddCoinsToCells(*word);
}

void GameBoard::UpdateGameTexts() {
  BaseBoard::UpdateGameTexts();
  if (!m_activeUserCrosswordWords || !m_chestButton) return;
  // A level whose letters spell no bonus word still shows the chest's count, the bonus words
  // found so far, rather than an empty pill or "0/0".
  const int onOffer = GetBonusWordsOnOffer();
  const std::string found = std::to_string(GetCollectedNotInCrosswordWordsCount());
  CommonFunctions::SetButtonText(m_chestButton.Get(), onOffer > 0 ? found + "/" + std::to_string(onOffer) : found, 0);
}

void GameBoard::UpdateStartCoinsJumpAnim() {
  // A finished level stops the coins' jumping and freezes the timer; the next load sets it back to
  // zero.
  if (m_gameplayFinished || !m_activeUserCrosswordWords) return;
  m_timeFromCoinsJumpAnim += Engine::Get().DeltaTime();
  if (m_timeFromCoinsJumpAnim < kCoinsJumpInterval) return;
  // Restarts from zero instead of subtracting the interval, so after a long frame the coins jump
  // once and do not catch up on missed jumps.
  m_timeFromCoinsJumpAnim = 0;
  for (const auto& word : *m_activeUserCrosswordWords)
    if (!word->m_opened) CrosswordWordVisuals::MakeCoinsJumpAnim(*word);
}
