#pragma once
// The application root: one behaviour that lives for the whole run. It brings the game up
// in a fixed order, publishes itself in Globals::gGameApp and runs the application-wide
// steps of every frame.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

class GameBoard;
class GameTextManager;
class User;

class GameApp : public engine::Behaviour {
 public:
  GameApp();
  ~GameApp() override;

  std::unique_ptr<User> m_user;
  std::unique_ptr<GameTextManager> m_gameTextMgr;
  // The level screen on the root's own object.
  engine::Ref<GameBoard> m_gameBoard;
  engine::Ref<engine::Image> m_dialogsFadeObjImage;
  float m_needFadeColor = 0;
  bool m_needUpdateFadeColor = false;
  bool m_safeAreaInited = false;
  int m_updateCnt = 0;
  // Marked to outlive scene changes (the game has one scene; the flag records the intent).
  bool m_keepAcrossScenes = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  const char* TypeName() const override { return "GameApp"; }

  // A launch always shows the start screen.
  bool IsGameBoardShouldBeStartedOnGameLaunch() const { return false; }
  std::string GetGameText(int textId) const;
  bool IsHaveGameText(int textId) const;
  void DestroyObject(engine::SceneObject* obj);

  // Screen fitting: the visible game area, the camera, the render resolution and the scales.
  void InitScreenSize();
  void ApplayCameraSettings();

  // The language of the game's resources for a device language: "ru" for Russian and Ukrainian.
  static std::string LanguagePostfixFor(const std::string& systemLanguage);
};
