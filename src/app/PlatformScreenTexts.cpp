/*
 * Copies texts into the engine's platform text table in three steps: the fixed labels through a
 * list of key and id pairs, one name per coin pack, and the name of the no-ads pack. Product names
 * are stored under a common prefix plus the product's sku.
 */
#include "app/PlatformScreenTexts.h"

#include <string>

#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/TextIds.h"
#include "store/catalogue/NoAdsPack.h"

void GivePlatformScreenTexts(const GameApp& app) {
  engine::PlatformTextTable& table = engine::Engine::Get().PlatformTexts();
  namespace key = engine::platform_text;
  const std::pair<const char*, int> texts[] = {
      {key::kAdvertisement, TextIds::kAdCardAdvertisement},
      {key::kWatchToTheEnd, TextIds::kAdCardWatchToTheEnd},
      {key::kPlayFree, TextIds::kAdCardPlayFree},
      {key::kRewardIn, TextIds::kAdCardRewardIn},
      {key::kRewardEarned, TextIds::kAdCardRewardEarned},
      {key::kStoreTitle, TextIds::kStoreConfirmTitle},
      {key::kStoreQuestion, TextIds::kStoreConfirmQuestion},
      {key::kStoreCancel, TextIds::kStoreConfirmCancel},
      {key::kStoreBuy, TextIds::kStoreConfirmBuy},
  };
  // An id missing from the game's table is passed over, leaving that entry of the platform's table
  // as it was.
  for (const auto& [name, id] : texts)
    if (app.IsHaveGameText(id)) table.Set(name, app.GetGameText(id));
  const std::string packName = app.GetGameText(TextIds::kCoinPackName);
  for (const RealPurchase& pack : Globals::gRealPurchases) {
    std::string name = packName;
    const std::string count = CommonFunctions::SeparateDigits(std::to_string(pack.m_count));
    // Each pack starts from a fresh copy of the pattern, so the placeholder is there again. The 3
    // is the length of "{0}": "{0} coins" with a count of 1000 gives "1 000 coins".
    if (const std::size_t at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, count);
    if (!name.empty()) table.Set(key::kStoreProductPrefix + pack.m_sku, name);
  }
  if (const RealPurchase& noAds = NoAdsPack::Catalogue();
      !noAds.m_sku.empty() && app.IsHaveGameText(TextIds::kNoAdsPack))
    table.Set(key::kStoreProductPrefix + noAds.m_sku, app.GetGameText(TextIds::kNoAdsPack));
}
