#pragma once
// A test engine over a folder of made-up clips of known lengths, and an application root
// (with its profile) that the players can be shown or not.
#include <cstdint>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "platform/core/SceneObject.h"
#include "profile/User.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

// A silent mono 16-bit WAV file of the given length (8 kHz keeps the files tiny).
inline std::string SilentWav(float seconds) {
  const std::uint32_t rate = 8000;
  const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate) + 0.5f);
  const std::uint32_t dataBytes = frames * 2;
  std::string out;
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&out](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  out.append(dataBytes, '\0');
  return out;
}

class AudioFixture {
 public:
  // Clips are written into `folder` before the engine is made.
  explicit AudioFixture(const TempDir& folder) : m_test(Options(folder)) {}

  TestEngine& Test() { return m_test; }

  // Publishes the application root, as its start would; the players begin on their next frame.
  User& PublishRoot() {
    m_app.m_user = std::make_unique<User>();
    m_app.PublishRoot();
    return *m_app.m_user;
  }

  // Attaches a behaviour (prepared by the caller, so its fields are set before it wakes).
  template <class T>
  T& Attach(std::unique_ptr<T> behaviour, const char* objectName = "Audio") {
    T& ref = *behaviour;
    m_test.Scene().CreateObject(objectName)->AttachComponent(std::move(behaviour));
    return ref;
  }

 private:
  static TestEngineOptions Options(const TempDir& folder) {
    TestEngineOptions options;
    options.resourcesDir = folder.Path().string();
    return options;
  }

  TestEngine m_test;
  GameApp m_app;  // declared after the engine: gone first, taking gGameApp with it
};
