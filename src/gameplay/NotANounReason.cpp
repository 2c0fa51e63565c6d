/*
 * Tests a global flag first, then looks the word up exactly as spelled in a set filled once per
 * object.
 */
#include "gameplay/NotANounReason.h"

#include <sstream>

#include "platform/engine/Engine.h"
#include "shared/Globals.h"

bool NotANounReason::ShouldExplain(const std::string& word) {
  if (Globals::gNotANounReasonShown) return false;
  if (!m_loaded) {
    // Set before loading, so a missing resource, read as an empty list, is not tried again.
    m_loaded = true;
    std::istringstream lines(
        engine::Engine::Get().Resources().LoadText("Data/not_nouns_" + Globals::gLangPostfix).value_or(""));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) m_words.insert(line);
    }
  }
  if (!m_words.count(word)) return false;
  Globals::gNotANounReasonShown = true;
  return true;
}
