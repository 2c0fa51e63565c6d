/*
 * Fills a header and a message from two text ids in Init, then closes on its one button.
 */
#include "dialogs/InfoDialog.h"

#include "platform/core/SceneObject.h"
#include "shared/CommonFunctions.h"

void InfoDialog::Awake() { m_dialogType = INFO_DIALOG; }

void InfoDialog::Init(int headrerTextId, int textId) {
  m_closeButton = WireButton("back/button_close");
  if (m_closeButton) CommonFunctions::SetButtonText(m_closeButton.Get(), GameText(19), 0);
  SetChildText("back/header_text", GameText(headrerTextId));
  SetChildText("back/text", GameText(textId));
}

void InfoDialog::HandleDelayedButtonPress(engine::SceneObject* gameObj) {
  // Without the null test, a missing close button would equal a null press.
  if (gameObj && gameObj == m_closeButton.Get()) Close();
}
