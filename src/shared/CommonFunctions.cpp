/*
 * Gives the game one static entry point to helpers whose work is done elsewhere. The class holds
 * no state; what persists, such as the loaded dictionary, belongs to the owners. Engine resources
 * and the random source are fetched at the moment of each call, so the engine must be up before
 * parsing, shuffling, drawing words or looking up levels. Word queries answer from what an earlier
 * parse or AddWordToGraph has put in, so a parse comes first.
 */
#include "shared/CommonFunctions.h"

#include "crossword/LevelFile.h"
#include "shared/ButtonLook.h"
#include "shared/FlightPath.h"
#include "shared/NumberFormat.h"
#include "shared/ParticleEffects.h"
#include "shared/PlatformScreens.h"
#include "words/LevelLetterSet.h"

std::string CommonFunctions::RandomShuffleWordsInWord(const std::string& word) {
  return ShuffledLetters(word, engine::Engine::Get().Random());
}

float CommonFunctions::MoveFloat(float from, float to, float frameDelta) {
  return FlightPath::MoveFloat(from, to, frameDelta);
}

std::array<engine::Vec3, 4> CommonFunctions::BuildFlyCurve(engine::Vec3 startPoint, engine::Vec3 endPoint,
                                                           float curveAngle, float curveProcentsFromLength,
                                                           float centerPointDivider) {
  return FlightPath::BuildFlyCurve(startPoint, endPoint, curveAngle, curveProcentsFromLength, centerPointDivider);
}

bool CommonFunctions::IsPlatformScreenShown() { return PlatformScreens::IsShown(); }

// "1234" becomes "1 234", while "123" has no full group after its first digit and stays as it is.
std::string CommonFunctions::SeparateDigits(const std::string& inStr) { return SeparateDigitGroups(inStr); }

void CommonFunctions::PlayButtonPressAnim(engine::SceneObject* buttonObj) { ButtonLook::PlayPressAnim(buttonObj); }

void CommonFunctions::DisableButtonOverDownColors(engine::Button* button) { ButtonLook::DisableOverDownColors(button); }

void CommonFunctions::SetButtonText(engine::SceneObject* buttonObj, const std::string& text, int fontSize) {
  ButtonLook::SetText(buttonObj, text, fontSize);
}

// A null system is ignored. A setLifeTime of 0 or less leaves the remaining lifetimes uncapped;
// with 0.5, a particle with 2 s left is cut to 0.5 s and one with 0.3 s keeps it.
void CommonFunctions::StopParticleSystems(engine::ParticleSystem* ps, float setLifeTime, bool simulateOnLifeTime) {
  ParticleEffects::StopSystem(ps, setLifeTime, simulateOnLifeTime);
}

void CommonFunctions::StopAllParticleSystems(engine::SceneObject* obj, float setLifeTime, bool simulateOnLifeTime) {
  ParticleEffects::StopAll(obj, setLifeTime, simulateOnLifeTime);
}

void CommonFunctions::PlayAllParticleSystems(engine::SceneObject* obj) { ParticleEffects::PlayAll(obj); }

void CommonFunctions::ParseDictionary(bool fromEditor) {
  GameDictionary::Parse(engine::Engine::Get().Resources(), fromEditor);
}

// For the letters "tea" the word "eat" fits, but "tee" does not, because it needs a second "e".
void CommonFunctions::ParseDictionaryForLetters(const std::string& letters, bool fromEditor) {
  GameDictionary::ParseForLetters(engine::Engine::Get().Resources(), letters, fromEditor);
}

void CommonFunctions::LogIfDictionaryTooSmall() { GameDictionary::LogIfTooSmall(); }

void CommonFunctions::AddWordToGraph(const std::string& word) { GameDictionary::AddWordToGraph(word); }

bool CommonFunctions::IsWord(const std::string& word) { return GameDictionary::IsWord(word); }

// With "cat" as the only word, "ca" passes here but fails IsWord, so a search can drop a path as
// soon as this turns false.
bool CommonFunctions::IsCanBeStartOfWord(const std::string& word) { return GameDictionary::IsCanBeStartOfWord(word); }

// The list is filled by an editor parse, so callers must be ready for an empty result.
std::string CommonFunctions::GetRandom5LettersWord() {
  return GameDictionary::GetRandom5LettersWord(engine::Engine::Get().Random());
}

std::string CommonFunctions::GetRandom6LettersWord() {
  return GameDictionary::GetRandom6LettersWord(engine::Engine::Get().Random());
}

std::string CommonFunctions::BuildAllSymbolsStr(const std::vector<std::string>& allWords, int crosswordIdx) {
  return LevelLetterSet::BuildAllSymbolsStr(allWords, crosswordIdx);
}

bool CommonFunctions::IsHaveLevel(int level) { return LevelFile::Exists(level, engine::Engine::Get().Resources()); }

// A gap in the numbering hides every level after it, even where IsHaveLevel finds one.
int CommonFunctions::LevelsCount() { return LevelFile::Count(engine::Engine::Get().Resources()); }
