/*
 * Loads per-build settings from an XML resource over the built-in values and turns them into https
 * links. Load finds and reads the file and hands its text to ReadFrom, which checks each attribute
 * separately, so one bad value costs only itself. The link methods choose the host, path and id
 * for a store and go through BuildUrl, which checks host and path again. An empty string means no
 * link could be made.
 */
#include "shared/BuildSettings.h"

#include <pugixml.hpp>

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/RegularFile.h"
#include "shared/CommonFunctions.h"

namespace {

// One day in seconds, 86400; the log message in ReadFrom spells this number out, so change both
// together.
constexpr int kMaxForcedAdMinInterval = 24 * 60 * 60;

// IsSafePath relies on this set too: a character added here is left unescaped in values and also
// becomes legal in paths.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Works byte by byte, so a space becomes "%20" and a two-byte UTF-8 letter becomes two escapes,
// such as "%C3%A9".
std::string PercentEncode(const std::string& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : value) {
    // A plain char may be negative for bytes above 127, and the shift below would then index
    // outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Takes the attribute over `value` when present and accepted by `isSafe`; otherwise logs and keeps it.
template <class Check>
void TakeAttribute(const pugi::xml_node& node, const char* name, std::string& value, Check isSafe) {
  const pugi::xml_attribute attribute = node.attribute(name);
  // An absent attribute is no error and logs nothing. A missing element gives a null node without
  // attributes, so ReadFrom can pass child() results unchecked.
  if (!attribute) return;
  const std::string text = attribute.as_string();
  // An attribute that is present but empty still reaches the check: IsAdUnitId accepts it, the
  // other checks refuse it.
  const bool ok = isSafe(text);
  if (CommonFunctions::myassert(ok, std::string("build settings: bad ") + node.name() + "/" + name + " \"" + text +
                                        "\", keeping \"" + value + "\""))
    value = text;
}

// Only the length is limited, 1 to 200 bytes; ids that go into a link are percent-encoded by
// BuildUrl.
bool IsPlainId(const std::string& id) { return !id.empty() && id.size() <= 200; }

// Empty is allowed: it switches that ad kind off.
bool IsAdUnitId(const std::string& id) { return id.size() <= 200; }

}  // namespace

// 253 is the longest host name DNS allows in text form. Since ':', '/' and '@' are refused, the
// value cannot bring its own port, path or user part into a link.
bool BuildSettings::IsSafeHost(const std::string& host) {
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
  for (const char ch : host) {
    const auto c = static_cast<unsigned char>(ch);
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool BuildSettings::IsSafePath(const std::string& path) {
  // Single dots are fine, so "/a.b" passes while "/a/../b" does not. '?' and '#' fail the loop
  // below, which keeps the query that BuildUrl appends the only one.
  if (path.empty() || path.front() != '/' || path.find("..") != std::string::npos) return false;
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (!IsUnreserved(c) && c != '/') return false;
  }
  return true;
}

// Only the value is encoded; the key is inserted as given, so pass a plain literal as the methods
// below do.
std::string BuildSettings::BuildUrl(const std::string& host, const std::string& path, const std::string& key,
                                    const std::string& value) {
  if (!IsSafeHost(host) || !IsSafePath(path)) return "";
  return "https://" + host + path + "?" + key + "=" + PercentEncode(value);
}

// Fields are overwritten one at a time, and true means only that the document was recognised:
// single values may still have been refused.
bool BuildSettings::ReadFrom(const std::string& xmlText) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_string(xmlText.c_str());
  const pugi::xml_node root = document.child("build_settings");
  // Both tests are needed, because pugixml can leave a partly built tree behind after a parse
  // error.
  if (!CommonFunctions::myassert(parsed && root,
                                 "build settings: not a build_settings document, using the built-in values"))
    return false;
  const pugi::xml_node store = root.child("store");
  TakeAttribute(store, "host", m_storeHost, IsSafeHost);
  TakeAttribute(store, "path", m_storePath, IsSafePath);
  const pugi::xml_node altStore = root.child("alt_store");
  TakeAttribute(altStore, "host", m_altStoreHost, IsSafeHost);
  TakeAttribute(altStore, "path", m_altStorePath, IsSafePath);
  TakeAttribute(root.child("rate"), "app_id", m_rateAppId, IsPlainId);
  TakeAttribute(root.child("privacy_policy"), "host", m_privacyPolicyHost, IsSafeHost);
  TakeAttribute(root.child("ads"), "interstitial_id", m_interstitialAdUnitId, IsAdUnitId);
  TakeAttribute(root.child("ads"), "rewarded_id", m_rewardedAdUnitId, IsAdUnitId);
  if (const pugi::xml_attribute gap = root.child("ads").attribute("forced_min_interval")) {
    const std::string_view text = gap.value();
    // -1 lies outside the accepted range, so it stands for text that is not a number.
    int seconds = -1;
    // from_chars stops at the first character it cannot use: "60s" yields 60 with "s" left over,
    // so the end must be reached as well. Empty text reports an error.
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        error != std::errc() || end != text.data() + text.size())
      seconds = -1;
    if (CommonFunctions::myassert(seconds >= 0 && seconds <= kMaxForcedAdMinInterval,
                                  "build settings: forced_min_interval is not 0 to 86400 seconds, kept " +
                                      std::to_string(m_forcedAdMinIntervalSeconds)))
      m_forcedAdMinIntervalSeconds = seconds;
  }
  TakeAttribute(root.child("purchases"), "product_prefix", m_productIdPrefix, IsPlainId);
  // Entries only change the built-in games, matched by exact name; an unknown name is logged and
  // adds nothing.
  for (const pugi::xml_node game : root.child("sibling_games").children("game")) {
    const std::string name = game.attribute("name").as_string();
    bool known = false;
    for (SiblingGame& sibling : m_siblingGames) {
      if (sibling.name != name) continue;
      known = true;
      TakeAttribute(game, "app_id", sibling.appId, IsPlainId);
      TakeAttribute(game, "product_id", sibling.productId, IsPlainId);
      TakeAttribute(game, "title", sibling.title, IsPlainId);
    }
    CommonFunctions::myassert(known, "build settings: unknown sibling game \"" + name + "\"");
  }
  return true;
}

// Always returns usable settings: without an engine, a file or readable text the built-in values
// come back. ReadFrom's result can be ignored because it logs a refusal itself and changes nothing
// then.
BuildSettings BuildSettings::Load() {
  BuildSettings settings;
  engine::Engine* engine = engine::Engine::Current();
  const auto file = engine ? engine->Resources().ResolveFile(kResourcePath, {".xml"}) : std::nullopt;
  if (!file) {
    engine::LogWarning("build settings: no config/build_settings, using the built-in values");
    return settings;
  }
  std::string problem;
  const std::optional<std::string> text = engine::ReadRegularFile(*file, &problem);
  if (!text) {
    engine::LogWarning("build settings: " + problem + ", using the built-in values");
    return settings;
  }
  settings.ReadFrom(*text);
  return settings;
}

// Both stores get the same m_rateAppId; only the page and the query key differ.
std::string BuildSettings::RateUrl(bool altStore) const {
  return altStore ? BuildUrl(m_altStoreHost, m_altStorePath, "p", m_rateAppId)
                  : BuildUrl(m_storeHost, m_storePath, "id", m_rateAppId);
}

// Unlike RateUrl, each store has its own id here: productId for the alternative store, appId for
// the default one.
std::string BuildSettings::SiblingGameUrl(const std::string& name, bool altStore) const {
  for (const SiblingGame& game : m_siblingGames) {
    if (game.name != name) continue;
    return altStore ? BuildUrl(m_altStoreHost, m_altStorePath, "asin", game.productId)
                    : BuildUrl(m_storeHost, m_storePath, "id", game.appId);
  }
  return "";
}

std::string BuildSettings::SiblingGameTitle(const std::string& name) const {
  for (const SiblingGame& game : m_siblingGames)
    if (game.name == name) return game.title;
  return "";
}

// Only the host is configurable. It is checked again because the field is public and can change
// after loading.
std::string BuildSettings::PrivacyPolicyUrl() const {
  return IsSafeHost(m_privacyPolicyHost) ? "https://" + m_privacyPolicyHost + "/index.php/privacy-policy" : "";
}
