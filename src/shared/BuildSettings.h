#pragma once
// Settings that differ between builds of the game, read from the resource
// "config/build_settings": the store pages (default store and the alternative store used when
// Globals::gAmazonBuild is set), the game's own id, its four sibling games and the host of the
// privacy-policy page. A missing or broken file, or a bad value, is logged and the built-in
// value is kept.
#include <array>
#include <string>

struct SiblingGame {
  std::string name;       // "pindrel", "corvale", "corvale2", "tessvane"
  std::string appId;      // the default store's application id
  std::string productId;  // the alternative store's product id
  std::string title;      // the game's name as players see it: "Corvale 2"
};

class BuildSettings {
 public:
  static constexpr const char* kResourcePath = "config/build_settings";

  std::string m_storeHost = "play.google.com";
  std::string m_storePath = "/store/apps/details";
  std::string m_altStoreHost = "www.amazon.com";
  std::string m_altStorePath = "/gp/mas/dl/android";
  std::string m_rateAppId = "com.orvelcraft.lumbrix";
  std::string m_privacyPolicyHost = "orvelcraft.com";
  // The ad units of the advertising account, one per ad kind; empty switches that kind off.
  std::string m_interstitialAdUnitId = "R-M-LUMBRIX-1";
  std::string m_rewardedAdUnitId = "R-M-LUMBRIX-2";
  // The least time between two forced interstitials, as ad networks ask of the apps they serve.
  int m_forcedAdMinIntervalSeconds = 60;
  // Coin pack N is the store product m_productIdPrefix + N (1 to 4).
  std::string m_productIdPrefix = "com.orvelcraft.wordstoreoffer";
  // The store product of the no-ads pack (non-consumable).
  std::string m_noAdsProductId = "com.orvelcraft.wordstorenoads";
  std::array<SiblingGame, 4> m_siblingGames{{
      {"pindrel", "com.orvelcraft.pindrel", "B0ORVPNDRL", "Pindrel"},
      {"corvale", "com.orvelcraft.corvale", "B0ORVCRVLE", "Corvale"},
      {"corvale2", "com.orvelcraft.corvale2", "B0ORVCRVL2", "Corvale 2"},
      {"tessvane", "com.orvelcraft.tessvane", "B0ORVTSSVN", "Tessvane"},
  }};

  // The settings of the current engine's resources (read on every call; it is a small file).
  static BuildSettings Load();
  // Reads the XML text over the built-in values; false when the text is not a settings document.
  bool ReadFrom(const std::string& xmlText);

  // The page where the game is rated: the default store's page of m_rateAppId ("id"), or the
  // alternative store's link ("p") when altStore.
  std::string RateUrl(bool altStore) const;
  // The store page of a sibling game by name ("asin" in the alternative store); "" for an unknown name.
  std::string SiblingGameUrl(const std::string& name, bool altStore) const;
  // The name players see of a sibling game by name; "" for an unknown name.
  std::string SiblingGameTitle(const std::string& name) const;
  std::string PrivacyPolicyUrl() const;

  // https://host + path + "?" + key + "=" + the percent-encoded value.
  static std::string BuildUrl(const std::string& host, const std::string& path, const std::string& key,
                              const std::string& value);
  // A host name: letters, digits, dots and hyphens, nothing else.
  static bool IsSafeHost(const std::string& host);
  // A path: "/" followed by letters, digits and "/-._~".
  static bool IsSafePath(const std::string& path);
};
