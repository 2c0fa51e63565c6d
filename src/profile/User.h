#pragma once
// The player's profile: coins, a table of string flags and the two sound switches, kept as
// one XML document under "save_xml" in the preferences store. Changes are saved on the next
// frame and at least once a minute; the coin counter on the HUD runs towards the balance.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "profile/ProfileMerge.h"

class User {
 public:
  // Called while the shown coin count moves towards the real one, and when a merge with
  // another copy's save changed the profile, so the start screen's counter and play button
  // are redrawn; the application root sets it (the profile knows no screen).
  static std::function<void()> gOnCoinsToDrawChanged;

  static constexpr const char* kSaveKey = "save_xml";
  // Where an unreadable stored document is kept, so that nothing a player had is destroyed.
  static constexpr const char* kUnreadableSaveKey = "save_xml_unreadable";
  // Counts the saves of the profile, whichever copy of the game made them: a save that finds
  // another number than the one it read or wrote last merges the newer profile first.
  static constexpr const char* kGenerationKey = "save_generation";

  User();

  bool m_needSave = false;
  float m_timeFromLastSave = 0;
  std::map<std::string, std::string> m_flags;
  int m_coins = 150;
  float m_coinsToDraw = 150;
  float m_coinsToDrawDelta = 0;
  float m_timeFromCoinsChangeSound = 100;
  bool m_soundDisabled = false;
  bool m_musicDisabled = false;

  void Load();
  void Save(bool delay);
  void Update(float deltaTime);
  // At exit: saves when a change is not stored yet (deferred, or held back by a failed save).
  void SaveIfUnsaved();

  void SetFlag(const std::string& flagName, const std::string& flagVal);
  std::string GetFlag(const std::string& flagName) const;
  int GetIntFlag(const std::string& flagName, int defaultVal) const;
  int ChangeIntFlag(const std::string& flagName, int delta);
  float GetFloatFlag(const std::string& flagName, float defaultVal) const;
  float ChangeFloatFlag(const std::string& flagName, float delta);

  int GetMaxAvailableLevel() const { return GetIntFlag("max_level", 0); }
  // A stored highest level beyond highestLevel (one past the last level there is) is brought
  // down to it, with a log line naming the stored value.
  void ClampMaxLevel(int highestLevel);
  void LevelCompleted(int level);

  void AddCoins(int coinsCount);
  void DecCoins(int coinsCount);
  bool IsHaveCoins(int coinsCount) const { return m_coins >= coinsCount; }

  void DisableSound();
  void EnableSound();
  void DisableMusic();
  void EnableMusic();
  // Calmer motion: shorter flights, no shaking, no confetti, no screen-wide effects (flag
  // "calm_motion", "yes" or absent). Only the pictures change, never what the game pays.
  bool IsCalmMotion() const { return GetFlag(kCalmMotionFlag) == "yes"; }
  void SetCalmMotion(bool calm) { SetFlag(kCalmMotionFlag, calm ? "yes" : ""); }
  static constexpr const char* kCalmMotionFlag = "calm_motion";

  void TryParseAdRealRewardedData(const std::string& data);

  // The stored document's text for the current state.
  std::string BuildSaveDocument() const;
  // The generation of the stored profile this copy last read or wrote.
  int Generation() const { return m_generation; }

 private:
  enum class Read { Empty, Unreadable, NoRoot, Ok };
  // Reads a stored document into state (which keeps its values where the document has none).
  static Read ReadDocument(const std::string& text, ProfileState& state, std::string& problem);
  ProfileState State() const { return {m_coins, m_flags}; }
  void ApplyState(const ProfileState& state);
  // Another copy saved since this one read or wrote: its profile and this copy's changes merge.
  void TakeInNewerSave(int storedGeneration);

  std::string m_savedMaxLevel;  // "max_level" as last written to the store
  // A save the store could not commit yet (a refused write, or another copy saved first): it
  // stays pending there and is committed only over the generation it was merged with.
  struct HeldBackSave {
    int generation = 0;
    ProfileState state;
  };
  std::optional<HeldBackSave> m_heldBack;
  int m_generation = 0;
  ProfileState m_base;  // the profile as stored at m_generation
};
