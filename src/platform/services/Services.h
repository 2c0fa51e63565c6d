#pragma once
// The platform services the game reaches through interfaces, so that tests can control them.
// Each has a real implementation (SDL, SQLite, the operating system) and a fake.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Random.h"
#include "platform/base/Resources.h"
#include "platform/core/Math.h"
#include "platform/text/TextStyle.h"

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  // Wall-clock milliseconds since the epoch.
  virtual std::int64_t NowMilliseconds() = 0;
  // How many minutes the device's local time is ahead of UTC at that moment (its time zone
  // and summer time): the local calendar date comes from both.
  virtual int LocalOffsetMinutes(std::int64_t /*milliseconds*/) { return 0; }
};

// Key-value preferences: strings and 32-bit integers by key, with an explicit flush.
class IPreferences {
 public:
  virtual ~IPreferences() = default;
  virtual bool HasKey(const std::string& key) = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Makes every change so far durable.
  virtual void Flush() = 0;
  // Whether saving does not work: the last Flush() could not make the changes durable (a full
  // disk), or the store cannot be written at all (a read-only file). Changes stay readable,
  // and the next Flush() tries to write them again.
  virtual bool SaveFailing() const { return false; }
  // Whether changes are never written in this run (a read-only file, no usable file at all).
  virtual bool IsReadOnly() const { return false; }
  // Whether some change is not durable yet (made since the last Flush, or refused by it).
  virtual bool HasUnsavedChanges() const { return false; }
  // Why saving fails, for the log and the exit message; "" while saving works.
  virtual std::string SaveProblem() const { return ""; }

  // Another copy of the game may share the store. Between BeginUpdate() and EndUpdate() no
  // other copy writes it (as far as the platform can lock), and the Stored* reads give what is
  // stored now, the other copies' latest saves included, whatever this copy has not saved yet.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  // Never this copy's own changes that are not stored yet: a failed save must not look like
  // another copy's newer one.
  virtual std::string GetStoredString(const std::string& key, const std::string& fallback = "") = 0;
  virtual std::int32_t GetStoredInt(const std::string& key, std::int32_t fallback = 0) = 0;
  // The pending changes of keys and of guardKey were made over the stored state in which
  // guardKey holds expected (0 standing for absent, as GetStoredInt reads it): a document merged
  // over the version it names. They are committed only over that state. When another copy has
  // stored something else under guardKey since, Flush() commits the other changes and keeps
  // these pending, for their writer to make again over the newer state. One such condition at a
  // time: setting one replaces the last; it ends once its changes are committed.
  virtual void CommitOnlyOver(const std::string& guardKey, std::int32_t expected, std::vector<std::string> keys) = 0;
  // Whether the change made to key is not committed yet (refused by the disk, or kept back). A
  // store that copies its commits on (the browser's storage) tells with SaveFailing() whether
  // that copy works.
  virtual bool HasUnsavedChange(const std::string& key) const = 0;
  // What a key holds, whatever its kind, as text (an integer in decimal); "" when absent. For
  // keeping a value of an unexpected kind aside instead of replacing it.
  virtual std::string GetAnyAsText(const std::string& key) {
    if (!HasKey(key)) return "";
    const std::string text = GetString(key, "\x01");
    return text != "\x01" ? text : std::to_string(GetInt(key, 0));
  }
};

// Holds a store's update for one scope.
class PreferencesUpdate {
 public:
  explicit PreferencesUpdate(IPreferences& prefs) : m_prefs(prefs) { m_prefs.BeginUpdate(); }
  ~PreferencesUpdate() { m_prefs.EndUpdate(); }
  PreferencesUpdate(const PreferencesUpdate&) = delete;
  PreferencesUpdate& operator=(const PreferencesUpdate&) = delete;

 private:
  IPreferences& m_prefs;
};

// What the device says about its language and country.
class ILocale {
 public:
  virtual ~ILocale() = default;
  // ISO 639-1 code in lower case ("ru", "uk", "en"...).
  virtual std::string SystemLanguage() = 0;
  // ISO 3166-1 alpha-2 code in upper case ("RU", "DE"...); empty when unknown.
  virtual std::string CountryCode() = 0;
};

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // Opens an http or https address in the user's browser; false when refused or failed.
  virtual bool Open(const std::string& url) = 0;
};

class IGyroscope {
 public:
  virtual ~IGyroscope() = default;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
  // The device attitude; identity where there is no gyroscope.
  virtual Quat Attitude() = 0;
};

// Measures text with the real font (the layout depends on measured widths).
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Width and height in layout units of one line of UTF-8 text at this font size.
  virtual Vec2 Measure(const std::string& utf8, int fontSize) = 0;
  // The same in a face and weight (the text as given: capitals are the caller's business);
  // a measurer that knows no faces measures them all alike.
  virtual Vec2 MeasureStyled(const std::string& utf8, int fontSize, const TextStyle& /*style*/) {
    return Measure(utf8, fontSize);
  }
};

}  // namespace engine
