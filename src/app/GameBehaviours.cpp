/*
 * Fills the behaviour registry with pairs of a class name and a factory, so that objects built
 * from templates can get their behaviours by name. Each factory captures nothing and returns a new
 * object owned by the caller, so one entry serves any number of instances. The registration has to
 * run before the first template or scene that names one of these classes is built.
 */
#include "app/GameBehaviours.h"

#include <memory>

#include "ads/AdRewardDialog.h"
#include "app/GameApp.h"
#include "audio/MusicManager.h"
#include "audio/SoundsManager.h"
#include "boards/Cell.h"
#include "boards/FoxPerson.h"
#include "boards/MapBoard.h"
#include "consent/GDPRDialog.h"
#include "consent/UserConsentController.h"
#include "daily/CalendarDialog.h"
#include "daily/DailyPuzzle.h"
#include "dialogs/BonusWordsDialog.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/MoreGamesDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/WaitDialog.h"
#include "dialogs/WinDialog.h"
#include "gameplay/GameBoard.h"
#include "platform/templates/BehaviourRegistry.h"
#include "store/Purchaser.h"
#include "store/StoreDialog.h"

// A new behaviour class needs its include and one entry here. The compiler does not check the
// string against the class, so a renamed class needs its string, and the data that uses it, looked
// at together.
void RegisterGameBehaviours() {
  // The same text that GameApp::TypeName returns.
  engine::BehaviourRegistry::Register("GameApp", [] { return std::make_unique<GameApp>(); });
  engine::BehaviourRegistry::Register("Cell", [] { return std::make_unique<Cell>(); });
  // GameApp::Awake looks for this component, MapBoard and Purchaser on its own object.
  engine::BehaviourRegistry::Register("GameBoard", [] { return std::make_unique<GameBoard>(); });
  // Start screen and its fox
  engine::BehaviourRegistry::Register("MapBoard", [] { return std::make_unique<MapBoard>(); });
  engine::BehaviourRegistry::Register("FoxPerson", [] { return std::make_unique<FoxPerson>(); });
  engine::BehaviourRegistry::Register("SoundsManager", [] { return std::make_unique<SoundsManager>(); });
  engine::BehaviourRegistry::Register("MusicManager", [] { return std::make_unique<MusicManager>(); });
  // Dialogs
  engine::BehaviourRegistry::Register("WinDialog", [] { return std::make_unique<WinDialog>(); });
  // The root's dialog creators depend on these entries: they instantiate a template and then ask
  // the object for the exact dialog class, giving nullptr when it is not there.
  engine::BehaviourRegistry::Register("OptionsDialog", [] { return std::make_unique<OptionsDialog>(); });
  engine::BehaviourRegistry::Register("RateDialog", [] { return std::make_unique<RateDialog>(); });
  engine::BehaviourRegistry::Register("MoreGamesDialog", [] { return std::make_unique<MoreGamesDialog>(); });
  engine::BehaviourRegistry::Register("InfoDialog", [] { return std::make_unique<InfoDialog>(); });
  engine::BehaviourRegistry::Register("BonusWordsDialog", [] { return std::make_unique<BonusWordsDialog>(); });
  engine::BehaviourRegistry::Register("WaitDialog", [] { return std::make_unique<WaitDialog>(); });
  engine::BehaviourRegistry::Register("StoreDialog", [] { return std::make_unique<StoreDialog>(); });
  engine::BehaviourRegistry::Register("AdRewardDialog", [] { return std::make_unique<AdRewardDialog>(); });
  // The daily puzzle: its start-screen button and its calendar
  engine::BehaviourRegistry::Register("DailyPuzzle", [] { return std::make_unique<DailyPuzzle>(); });
  engine::BehaviourRegistry::Register("CalendarDialog", [] { return std::make_unique<CalendarDialog>(); });
  // Purchases and consent
  engine::BehaviourRegistry::Register("Purchaser", [] { return std::make_unique<Purchaser>(); });
  engine::BehaviourRegistry::Register("UserConsentController",
                                      [] { return std::make_unique<UserConsentController>(); });
  engine::BehaviourRegistry::Register("GDPRDialog", [] { return std::make_unique<GDPRDialog>(); });
}
