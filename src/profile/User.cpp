/*
 * Keeps the player's coins and text flags in memory and stores them as one XML document beside a
 * generation number. Changes call Save(true), which only marks the profile; the next Update writes
 * it. Each write runs inside a PreferencesUpdate: when the stored generation is not the one this
 * copy knows, TakeInNewerSave first merges the newer document with this copy's changes. Those
 * changes are measured from m_base, which therefore moves only to a state that was loaded, merged
 * from or committed.
 */
#include "profile/User.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/text/TextFields.h"
#include "profile/SaturatingInt.h"
#include "shared/CommonFunctions.h"
#include "shared/GameAudio.h"
#include "shared/Globals.h"

namespace {

// A stored whole number, kept within [low, high]: text that is no whole number gives
// fallback, a number outside the range the nearest end; either is logged with the key and
// the value as stored.
int StoredIntInRange(const std::string& key, const std::string& stored, int low, int high, int fallback) {
  bool outOfRange = false;
  const std::optional<int> parsed = engine::text::ParseInt32Saturating(stored, outOfRange);
  // myassert hands back its condition, so the failed check also picks the fallback. With low 1,
  // "abc" gives the fallback while "0" goes on to be raised to 1.
  if (!CommonFunctions::myassert(parsed.has_value(), "saved profile: " + key + " \"" + stored +
                                                         "\" is not a whole number, " + std::to_string(fallback) +
                                                         " is used"))
    return fallback;
  const int value = std::clamp(*parsed, low, high);
  // outOfRange is needed beside the comparison: "99999999999" is already cut to the top of the
  // range by the parser, so with high at kIntMax clamping changes nothing.
  CommonFunctions::myassert(
      !outOfRange && value == *parsed,
      "saved profile: " + key + " \"" + stored + "\" is out of range, " + std::to_string(value) + " is used");
  return value;
}

constexpr int kIntMax = std::numeric_limits<int>::max();

}  // namespace

User::User() {
  m_flags["max_level"] = "1";
  // Taken after the flag is set, so a fresh profile counts as unchanged in a merge.
  m_base = State();
}

// May be empty; it is checked before each call.
std::function<void()> User::gOnCoinsToDrawChanged;

// Reads the XML into state on top of what the caller put there, so a value the document lacks
// keeps the caller's. The result tells empty text, broken XML and a missing root apart because
// Load answers each differently; problem is filled only for broken XML.
User::Read User::ReadDocument(const std::string& text, ProfileState& state, std::string& problem) {
  if (text.empty()) return Read::Empty;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration);
  if (!parsed) {
    problem = parsed.description();
    return Read::Unreadable;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) return Read::NoRoot;
  for (pugi::xml_attribute attr : root.attributes()) {
    if (std::string(attr.name()) == "coins") {
      // A negative balance and text that is no whole number both read as 0.
      state.coins = StoredIntInRange("coins", attr.value(), 0, kIntMax, 0);
    } else {
      CommonFunctions::myassert(false, std::string("saved profile: unknown attribute \"") + attr.name() +
                                           "\" of the root element is ignored");
    }
  }
  for (pugi::xml_node flag : root.child("flags").children()) {
    // Of two flags with one name the later wins; a missing attribute reads as empty text.
    state.flags[flag.attribute("name").value()] = flag.attribute("value").value();
  }
  // Levels are numbered from 1: a highest level below it could never be completed.
  if (const auto maxLevel = state.flags.find("max_level"); maxLevel != state.flags.end() && !maxLevel->second.empty())
    maxLevel->second = std::to_string(StoredIntInRange("max_level", maxLevel->second, 1, kIntMax, 1));
  return Read::Ok;
}

// Replaces the coins and flags only when the document reads as Ok; on any other outcome they stay
// as they were. The base and the sound and music switches are set again in either case.
void User::Load() {
  auto& prefs = engine::Engine::Get().Preferences();
  // The document and its generation are read as one, between two saves of another copy.
  engine::PreferencesUpdate update(prefs);
  m_generation = prefs.GetStoredInt(kGenerationKey, 0);
  const std::string text = prefs.GetString(kSaveKey, "");
  ProfileState state = State();
  std::string problem;
  const Read read = ReadDocument(text, state, problem);
  if (read == Read::Empty && prefs.HasKey(kSaveKey)) {
    // A row of another kind than text: what it holds is kept, never replaced unseen.
    const std::string held = prefs.GetAnyAsText(kSaveKey);
    engine::LogWarning(std::string("The saved profile is not stored as text; starting a fresh profile and keeping "
                                   "what it holds under ") +
                       kUnreadableSaveKey);
    prefs.SetString(kUnreadableSaveKey, held);
    prefs.Flush();
  } else if (read == Read::Unreadable) {
    engine::LogWarning("The saved profile cannot be read (" + problem +
                       "); starting a fresh profile and keeping the old document under " + kUnreadableSaveKey);
    prefs.SetString(kUnreadableSaveKey, text);
    // Flushed now, since a later Save writes over kSaveKey and this copy is then the only one
    // left.
    prefs.Flush();
  } else if (read == Read::NoRoot) {
    engine::LogWarning("Root element not found or xml doesn't load!");
  } else if (read == Read::Ok) {
    m_coins = state.coins;
    // The shown balance starts at the real one, so Update does not count up and play the coin
    // sound after loading.
    m_coinsToDraw = static_cast<float>(m_coins);
    m_flags = state.flags;
  }
  m_base = State();
  m_soundDisabled = GetFlag("sound_disabled") == "yes";
  m_musicDisabled = GetFlag("music_disabled") == "yes";
}

// Takes over a merged state while the game runs. m_coinsToDraw is left alone, so Update counts the
// shown balance towards the new one. The music is told only when its switch changed.
void User::ApplyState(const ProfileState& state) {
  const bool musicWasDisabled = m_musicDisabled;
  m_coins = state.coins;
  m_flags = state.flags;
  m_soundDisabled = GetFlag("sound_disabled") == "yes";
  m_musicDisabled = GetFlag("music_disabled") == "yes";
  if (m_musicDisabled != musicWasDisabled) GameAudio::ApplayUserDisabledMusic();
}

// Runs inside Save's PreferencesUpdate, before the document is written, so that what Save then
// writes holds both copies' changes.
void User::TakeInNewerSave(int storedGeneration) {
  auto& prefs = engine::Engine::Get().Preferences();
  ProfileState stored;
  stored.flags["max_level"] = "1";
  std::string problem;
  const Read read = ReadDocument(prefs.GetStoredString(kSaveKey, ""), stored, problem);
  const std::string before = "coins " + std::to_string(m_coins) + ", max_level " + GetFlag("max_level");
  // Taken before the result is checked: an unreadable document is tried once, and the running Save
  // goes on with this copy's state.
  m_generation = storedGeneration;
  if (read != Read::Ok) {
    engine::LogWarning("profile: the newer save of another copy of the game cannot be read; this copy's is kept");
    return;
  }
  ApplyState(MergeProfiles(m_base, State(), stored));
  // The base is the stored state, not the merged one, because this copy's changes are not
  // committed yet. With 50 stored and 80 merged, a failed commit must leave the next merge still
  // seeing the 30 coins.
  m_base = stored;
  if (gOnCoinsToDrawChanged) gOnCoinsToDrawChanged();
  engine::Log("profile: merged the newer save of another copy of the game (generation " +
              std::to_string(storedGeneration) + "): " + before + " -> coins " + std::to_string(m_coins) +
              ", max_level " + GetFlag("max_level"));
}

// Writes the form ReadDocument takes back: coins as an attribute of the root and one element for
// each flag. format_raw adds no indents or line breaks.
std::string User::BuildSaveDocument() const {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("root");
  root.append_attribute("coins") = m_coins;
  pugi::xml_node flags = root.append_child("flags");
  for (const auto& [name, value] : m_flags) {
    pugi::xml_node flag = flags.append_child("flag");
    flag.append_attribute("name") = name.c_str();
    flag.append_attribute("value") = value.c_str();
  }
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

// With delay only a mark is set, so many changes in one frame cost one write. Without it the order
// matters: settle a save held back, merge a newer one, write document and generation, flush, then
// ask whether they were committed.
void User::Save(bool delay) {
  if (delay) {
    m_needSave = true;
    return;
  }
  m_timeFromLastSave = 0;
  m_needSave = false;
  auto& prefs = engine::Engine::Get().Preferences();
  bool saved = false;
  {
    // One copy of the game saves at a time; a newer profile another copy stored is merged
    // first, so that neither overwrites what the other saved.
    engine::PreferencesUpdate update(prefs);
    // A save held back earlier that a flush of the store has committed since is this copy's
    // own save, not another copy's newer one.
    if (m_heldBack && !prefs.HasUnsavedChange(kGenerationKey)) {
      // Otherwise the late commit would pass for another copy's and be merged: with base 100 and
      // 130 held back, 130 + 30 would pay the same 30 coins twice.
      m_generation = m_heldBack->generation;
      m_base = m_heldBack->state;
    }
    // Dropped either way, as the document built below carries its changes too.
    m_heldBack.reset();
    const int stored = prefs.GetStoredInt(kGenerationKey, 0);
    // Any difference counts, not just a higher number, since the generation starts again at 1
    // after the top.
    if (stored != m_generation) TakeInNewerSave(stored);
    // Never back to 0, which is what a store without a generation reads as.
    const int next = stored == kIntMax ? 1 : stored + 1;
    prefs.SetString(kSaveKey, BuildSaveDocument());
    prefs.SetInt(kGenerationKey, next);
    // Should this commit fail, any later flush (the consent answer, the store closing) writes
    // the document only over the generation it was merged with, never over a newer one.
    prefs.CommitOnlyOver(kGenerationKey, stored, {kSaveKey});
    prefs.Flush();
    // A generation still pending after the flush means that the commit did not go through.
    saved = !prefs.HasUnsavedChange(kGenerationKey);
    if (saved) {
      m_generation = next;
      m_base = State();
    } else {
      // m_generation and m_base stay as they are; the next Save finds out whether the store has
      // committed this state since.
      m_heldBack = HeldBackSave{next, State()};
    }
  }
  // Progress that reached the disk is told once per level: what a killed run can rely on.
  // A save that failed is kept by the store and written again at the next save.
  const std::string maxLevel = GetFlag("max_level");
  // SaveFailing is asked as well, since a browser can refuse to keep a file that was itself
  // committed.
  if (saved && !prefs.SaveFailing() && maxLevel != m_savedMaxLevel) {
    m_savedMaxLevel = maxLevel;
    engine::Log("profile saved with max_level " + maxLevel);
  }
}

// Moves the shown coins towards the real balance, then makes the save that is due.
void User::Update(float deltaTime) {
  m_timeFromCoinsChangeSound += deltaTime;
  if (m_coinsToDraw == static_cast<float>(m_coins)) {
    m_coinsToDrawDelta = 0;
  } else {
    // The rate is set once and kept until the shown value arrives. A gap of 60 is counted at 60 a
    // second, about one second; a gap of 300 at 300 / 3 = 100 a second, about three.
    if (!(m_coinsToDrawDelta > 0)) {
      m_coinsToDrawDelta = std::fabs(m_coinsToDraw - static_cast<float>(m_coins));
      if (m_coinsToDrawDelta > 100) m_coinsToDrawDelta /= 3;
    }
    m_coinsToDraw =
        CommonFunctions::MoveFloat(m_coinsToDraw, static_cast<float>(m_coins), m_coinsToDrawDelta * deltaTime);
    if (gOnCoinsToDrawChanged) gOnCoinsToDrawChanged();
    // However many frames the count lasts, the sound starts at most once in half a second.
    if (m_timeFromCoinsChangeSound > 0.5f) {
      m_timeFromCoinsChangeSound = 0;
      GameAudio::PlaySound("add_coins");
    }
  }
  m_timeFromLastSave += deltaTime;
  // A save held back while another flush found that writes work again is made again at once,
  // over whatever another copy stored meanwhile.
  const bool retry = m_heldBack && !engine::Engine::Get().Preferences().SaveFailing();
  // After 60 seconds a save is made even with no change marked. Save sets the timer back whether
  // or not the commit succeeds.
  if (m_timeFromLastSave > 60.0f || m_needSave || retry) Save(false);
}

void User::SaveIfUnsaved() {
  // m_needSave is already cleared when a commit fails, so the store is asked too for what it still
  // holds.
  if (m_needSave || engine::Engine::Get().Preferences().HasUnsavedChanges()) Save(false);
}

// An empty value removes the flag; GetFlag gives "" for a missing one, so readers see no
// difference.
void User::SetFlag(const std::string& flagName, const std::string& flagVal) {
  if (flagVal.empty())
    m_flags.erase(flagName);
  else
    m_flags[flagName] = flagVal;
  Save(true);
}

std::string User::GetFlag(const std::string& flagName) const {
  const auto it = m_flags.find(flagName);
  return it == m_flags.end() ? "" : it->second;
}

// defaultVal stands in only for a missing flag; text that is no whole number is logged and gives
// 0.
int User::GetIntFlag(const std::string& flagName, int defaultVal) const {
  const std::string value = GetFlag(flagName);
  if (value.empty()) return defaultVal;
  return StoredIntInRange(flagName, value, std::numeric_limits<int>::min(), kIntMax, 0);
}

// Only ever lowers the level: with 50 as the highest, a stored 80 becomes 50 and a stored 30
// stays.
void User::ClampMaxLevel(int highestLevel) {
  const int maxLevel = GetMaxAvailableLevel();
  if (maxLevel <= highestLevel) return;
  CommonFunctions::myassert(false, "saved profile: max_level \"" + GetFlag("max_level") +
                                       "\" lies beyond the levels, " + std::to_string(highestLevel) + " is used");
  SetFlag("max_level", std::to_string(highestLevel));
}

// A missing flag counts from 0, and the sum stops at the ends of the int range.
int User::ChangeIntFlag(const std::string& flagName, int delta) {
  const int value = SaturatingAdd(GetIntFlag(flagName, 0), delta);
  SetFlag(flagName, std::to_string(value));
  return value;
}

// As with GetIntFlag, defaultVal is for a missing flag and unparsable text gives 0.
float User::GetFloatFlag(const std::string& flagName, float defaultVal) const {
  const std::string value = GetFlag(flagName);
  if (value.empty()) return defaultVal;
  float parsed = 0;
  const bool ok = TryParseFloat(value, Globals::gTryParseNumberStyle, Globals::gTryParseCulture, parsed);
  return CommonFunctions::myassert(ok, "saved profile: " + flagName + " \"" + value + "\" is not a number, 0 is used")
             ? parsed
             : 0;
}

float User::ChangeFloatFlag(const std::string& flagName, float delta) {
  const float value = GetFloatFlag(flagName, 0) + delta;
  // Written with the same culture that GetFloatFlag parses with, so the text reads back.
  SetFlag(flagName, FormatFloat(value, Globals::gTryParseCulture));
  return value;
}

void User::LevelCompleted(int level) {
  // Replaying an earlier level ends here, with no progress and no events.
  if (level != GetMaxAvailableLevel()) return;
  SetFlag("max_level", std::to_string(SaturatingAdd(level, 1)));
  auto& analytics = engine::Engine::Get().Analytics();
  analytics.LogEvent("lvl_completed", "levelId", level);
  // Level 10 logs "lvl_completed" and also "lvl_completed_10"; level 11 logs just the first.
  if (level % 5 == 0) analytics.LogEvent("lvl_completed_" + std::to_string(level));
}

void User::AddCoins(int coinsCount) {
  m_coins = SaturatingAdd(m_coins, coinsCount);
  Save(true);
}

// Nothing is refused here, so the caller checks the balance beforehand. Spending 50 of 30 coins is
// logged and leaves 0.
void User::DecCoins(int coinsCount) {
  m_coins = SaturatingSub(m_coins, coinsCount);
  if (!CommonFunctions::myassert(
          m_coins >= 0, "spending " + std::to_string(coinsCount) + " coins leaves a balance below 0; 0 is kept"))
    m_coins = 0;
  Save(true);
}

// The member mirrors the flag and both change together; Load and ApplyState set the member from
// the flag again.
void User::DisableSound() {
  m_soundDisabled = true;
  SetFlag("sound_disabled", "yes");
}

void User::EnableSound() {
  m_soundDisabled = false;
  // Enabled is stored as no flag at all, since only "yes" reads as disabled.
  SetFlag("sound_disabled", "");
}

void User::DisableMusic() {
  m_musicDisabled = true;
  SetFlag("music_disabled", "yes");
  GameAudio::ApplayUserDisabledMusic();
}

void User::EnableMusic() {
  m_musicDisabled = false;
  SetFlag("music_disabled", "");
  GameAudio::ApplayUserDisabledMusic();
}

// Splits the text at commas and colons instead of parsing it as JSON. The piece
// "revenueUSD":"0.02" adds 0.02 to ad_revenue; the name must match with its quotes, and a piece
// that does not split into exactly two parts is passed over.
void User::TryParseAdRealRewardedData(const std::string& data) {
  for (const std::string_view piece : engine::text::Split(data, ',')) {
    const std::vector<std::string_view> parts = engine::text::Split(piece, ':');
    if (parts.size() != 2 || parts[0] != "\"revenueUSD\"") continue;
    std::string number;
    // Quotes are dropped, so a number written as a string parses like a bare one.
    for (char c : parts[1])
      if (c != '"') number += c;
    float value = 0;
    // A value that does not parse leaves ad_revenue untouched.
    if (!TryParseFloat(number, Globals::gTryParseNumberStyle, Globals::gTryParseCulture, value)) continue;
    const float total = ChangeFloatFlag("ad_revenue", value);
    engine::Log("ad_revenue = " + FormatFloat(total, Globals::gTryParseCulture));
  }
}
