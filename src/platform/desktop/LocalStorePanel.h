#pragma once
// The local store's confirmation panel, drawn in the running scene above everything else:
// the product, its price and two buttons, buy and cancel. Touches beneath it are blocked.
#include "platform/purchases/LocalStore.h"

namespace engine {

// Builds "prefabs/platform/local_store_panel" in the current engine's scene for each purchase.
LocalStore::ConfirmationPanel MakeLocalStorePanel();

}  // namespace engine
