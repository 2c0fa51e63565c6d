#pragma once
// The texts the platform's own screens show over the game (the desktop's ad cards and its
// store's confirmation) in the game's language. The game gives them from its text table at
// start-up; a text it has not given reads as the English one the screen passes.
#include <string>
#include <unordered_map>

namespace engine {

// The keys of the platform's texts.
namespace platform_text {
inline constexpr char kAdvertisement[] = "ads.advertisement";
inline constexpr char kWatchToTheEnd[] = "ads.watch_to_the_end";
inline constexpr char kPlayFree[] = "ads.play_free";
inline constexpr char kRewardIn[] = "ads.reward_in";  // "{0}": the seconds left
inline constexpr char kRewardEarned[] = "ads.reward_earned";
inline constexpr char kStoreTitle[] = "store.title";
inline constexpr char kStoreQuestion[] = "store.question";
inline constexpr char kStoreCancel[] = "store.cancel";
inline constexpr char kStoreBuy[] = "store.buy";
// The name of a product, by "store.product." followed by its id.
inline constexpr char kStoreProductPrefix[] = "store.product.";
}  // namespace platform_text

class PlatformTextTable {
 public:
  void Set(const std::string& key, std::string text) { m_texts[key] = std::move(text); }
  // The text of the key, else `english`; "{0}" in it becomes `value`.
  std::string Get(const std::string& key, const std::string& english, const std::string& value = "") const {
    const auto found = m_texts.find(key);
    std::string text = found != m_texts.end() ? found->second : english;
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
  }

 private:
  std::unordered_map<std::string, std::string> m_texts;
};

}  // namespace engine
