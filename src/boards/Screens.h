#pragma once
// The two screens on the root's scene object, as the boards and dialogs reach them.
class ILevelScreen;
class MapBoard;
namespace engine {
class SceneObject;
}

class IScreens {
 public:
  virtual ~IScreens() = default;
  // The level screen and the start screen; nullptr while absent.
  virtual ILevelScreen* LevelScreen() const = 0;
  virtual MapBoard* StartScreen() const = 0;
  // The scene object that carries the root and both screens.
  virtual engine::SceneObject* RootObject() const = 0;
  virtual bool IsGameBoardShouldBeStartedOnGameLaunch() const = 0;
};
