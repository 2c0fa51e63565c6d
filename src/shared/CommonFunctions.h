#pragma once
// The helpers the whole game calls by these names, each forwarding to the folder that owns its
// subject: the check (common/Check.h), shuffles (common/Shuffle.h), number formatting
// (shared/NumberFormat.h), flight paths (shared/FlightPath.h), buttons (shared/ButtonLook.h),
// particles (shared/ParticleEffects.h), platform screens (shared/PlatformScreens.h), the
// dictionary and level letters (words/), level counting (crossword/LevelFile.h). Nothing is
// defined here that those do not define; the forwarding passes in the engine's random stream
// and resources where the owner takes them.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "common/Check.h"
#include "common/Shuffle.h"
#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "words/GameDictionary.h"

namespace engine {
class SceneObject;
class Button;
class ParticleSystem;
}  // namespace engine

class CommonFunctions {
 public:
  // The one check of broken data or a broken scene (common/Check.h): false logs txt as a
  // warning with the caller's file and line, and the condition comes back for the fallback:
  //   if (!CommonFunctions::myassert(back != nullptr, "CreateCells: the scene has no Back")) return;
  static bool myassert(bool assert, const std::string& txt, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
    return ::myassert(assert, txt, file, line);
  }
  // txt says what went wrong: an empty literal does not compile.
  template <std::size_t N>
  requires(N <= 1) static bool myassert(bool assert, const char (&txt)[N], const char* file = __builtin_FILE(),
                                        int line = __builtin_LINE()) = delete;

  // Whether a screen of the platform's own is over the game (the desktop's ad card or store
  // confirmation): the game's own keys leave it alone.
  static bool IsPlatformScreenShown();

  // "1234567" -> "1 234 567": a blank before every group of three counted from the end.
  static std::string SeparateDigits(const std::string& inStr);

  // A new list with the elements in random order; the input is not changed.
  template <class T>
  static std::vector<T> ShuffleList(const std::vector<T>& list) {
    return ShuffledList(list, engine::Engine::Get().Random());
  }
  // The letters (code points) of a UTF-8 word in random order.
  static std::string RandomShuffleWordsInWord(const std::string& word);

  // One step of at most frameDelta from `from` towards `to`.
  static float MoveFloat(float from, float to, float frameDelta);

  // Control points [start, mid, mid, end] of the bent flight from start to end.
  static std::array<engine::Vec3, 4> BuildFlyCurve(engine::Vec3 startPoint, engine::Vec3 endPoint, float curveAngle,
                                                   float curveProcentsFromLength, float centerPointDivider);

  // The shared press animation of every button: down to 90 % and back, 0.1 s each.
  static void PlayButtonPressAnim(engine::SceneObject* buttonObj);
  // Hover, press, selected and disabled tints become opaque white.
  static void DisableButtonOverDownColors(engine::Button* button);
  // Sets the text of the button's "text_label"; hides the label for an empty text.
  static void SetButtonText(engine::SceneObject* buttonObj, const std::string& text, int fontSize);

  static void StopParticleSystems(engine::ParticleSystem* ps, float setLifeTime, bool simulateOnLifeTime);
  static void StopAllParticleSystems(engine::SceneObject* obj, float setLifeTime, bool simulateOnLifeTime);
  static void PlayAllParticleSystems(engine::SceneObject* obj);

  // --- Dictionary and level letters: words/GameDictionary.h, words/LevelLetterSet.h and
  // crossword/LevelFile.h do the work, over the engine's resources and random stream ---
  // Adds the lines of "Data/dictionary_" + gLangPostfix ("Data/dictionary_small_en" for the
  // English editor) to gDictionary and the prefix graph; the editor also fills the 5- and
  // 6-letter lists. Nothing is cleared first.
  static void ParseDictionary(bool fromEditor);
  // The game's dictionary cut down to the words that can be spelled from the letters (each
  // used at most as often as it occurs there): all that listing the words of one set of
  // letters needs, and much quicker to build than the whole prefix graph. fromEditor: the
  // editor's dictionary instead (as ParseDictionary(true)).
  static void ParseDictionaryForLetters(const std::string& letters, bool fromEditor = false);
  // Below this many words a dictionary is taken to be cut short or missing.
  static constexpr std::size_t kFewestDictionaryWords = GameDictionary::kFewestWords;
  // Logs a dictionary of no words (an error) or of fewer than kFewestDictionaryWords (a
  // warning): the levels still play, their own words always count, but few bonus words do.
  static void LogIfDictionaryTooSmall();
  static void AddWordToGraph(const std::string& word);
  // Exact, case-sensitive membership in gDictionary.
  static bool IsWord(const std::string& word);
  // True when the word is a dictionary word or the beginning of one.
  static bool IsCanBeStartOfWord(const std::string& word);
  // A uniformly drawn word of g5LettersWords / g6LettersWords ("" when the list is empty).
  static std::string GetRandom5LettersWord();
  static std::string GetRandom6LettersWord();
  // The smallest multiset of letters that spells each word on its own, in order of first need.
  static std::string BuildAllSymbolsStr(const std::vector<std::string>& allWords, int crosswordIdx);
  // Whether the level's resource exists in the current language.
  static bool IsHaveLevel(int level);
  // The number of levels of the current language: the first missing number ends them.
  static int LevelsCount();
  // --- end of dictionary and level letters ---
};
