/*
 * Offers other games and opens the store page of the one chosen after the dialog has closed. Init
 * wires the buttons and keeps references to them; a later press is recognised by comparing its
 * object with those references, both to tell closing from choosing and to find the game's name for
 * the address lookup.
 */
#include "dialogs/MoreGamesDialog.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "shared/BuildSettings.h"
#include "shared/Globals.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;

void MoreGamesDialog::Awake() { m_dialogType = MORE_GAMES_DIALOG; }

void MoreGamesDialog::Init() {
  m_closeButton = WireButton("back/button_close");
  m_pindrelButton = WireButton("back/button_pindrel");
  m_corvaleButton = WireButton("back/button_corvale");
  m_corvale2Button = WireButton("back/button_corvale2");
  m_tessvaneButton = WireButton("back/button_tessvane");
  SetChildText("back/header", GameText(TextIds::kMoreGames));
  // Each game under the name its ad card shows.
  const BuildSettings settings = BuildSettings::Load();
  // A game without a title keeps the text of the template. The child path is built from the game's
  // name, so a name with no matching button is only logged.
  for (const SiblingGame& game : settings.m_siblingGames)
    if (!game.title.empty()) SetChildText("back/button_" + game.name + "/name", game.title);
}

std::string MoreGamesDialog::StoreAddressOf(const SceneObject* button) const {
  // A button missing from the template is null too, so a null argument would otherwise match it.
  if (!button) return "";
  const char* name = nullptr;
  if (button == m_pindrelButton.Get())
    name = "pindrel";
  else if (button == m_corvaleButton.Get())
    name = "corvale";
  else if (button == m_corvale2Button.Get())
    name = "corvale2";
  else if (button == m_tessvaneButton.Get())
    name = "tessvane";
  return name ? BuildSettings::Load().SiblingGameUrl(name, Globals::gAmazonBuild) : "";
}

void MoreGamesDialog::HandleDelayedButtonPress(SceneObject* gameObj) {
  if (!gameObj) return;
  if (gameObj == m_closeButton.Get()) {
    Close();
    return;
  }
  const bool gameButton = gameObj == m_pindrelButton.Get() || gameObj == m_corvaleButton.Get() ||
                          gameObj == m_corvale2Button.Get() || gameObj == m_tessvaneButton.Get();
  // Any other object is ignored and the dialog stays open.
  if (!gameButton) return;
  Close();
  // Close only starts the slide, so the button references can still be compared here. The delayed
  // call keeps its own copy of the address, as the dialog may be destroyed by then; its 0.7 s
  // equals Dialog::kSlideOutTime and has to follow it if that changes.
  const std::string url = StoreAddressOf(gameObj);
  if (url.empty()) {
    engine::Log("");
    return;
  }
  // Opens once the dialog has slid out.
  Engine::Get().Tweens().DelayedCall(0.7f, [url] { Engine::Get().UrlOpener().Open(url); });
}
