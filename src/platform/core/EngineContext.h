#pragma once
// The running engine as the engine's own parts below it see it (animation, particles,
// templates, text layout, the event system): the scene, input, screen and camera, the frame
// time and the services they use. The engine (platform/engine) implements it and makes itself
// current; the parts never include the engine itself.
namespace engine {

class Scene;
class Input;
class Screen;
class Camera;
class IRandom;
class IResources;
class ITextMeasurer;

class EngineContext {
 public:
  // The running engine, or nullptr when none is.
  static EngineContext* Current();

  virtual Scene& GetScene() = 0;
  virtual Input& GetInput() = 0;
  virtual Screen& GetScreen() = 0;
  virtual Camera& MainCamera() = 0;
  virtual IRandom& Random() = 0;
  virtual IResources& Resources() = 0;
  virtual ITextMeasurer& TextMeasurer() = 0;
  // Seconds of the frame being run.
  virtual float DeltaTime() const = 0;

 protected:
  EngineContext() = default;
  ~EngineContext() = default;
  static void MakeCurrent(EngineContext* context);
};

}  // namespace engine
