#include "shared/CommonFunctions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/text/Utf8.h"
#include "shared/ButtonLook.h"
#include "shared/Globals.h"
#include "shared/NumberFormat.h"
#include "shared/ParticleEffects.h"

bool CommonFunctions::myassert(bool assert, const std::string& txt, const char* file, int line) {
  if (assert) return true;
  // The path inside the repository: the build's absolute paths say nothing a reader needs.
  std::string_view path = file ? file : "";
  std::size_t from = 0;
  for (const std::string_view top : {"/src/", "/tests/", "/apps/", "/bench/"})
    if (const std::size_t at = path.rfind(top); at != std::string_view::npos) from = std::max(from, at + 1);
  path.remove_prefix(from);
  engine::LogWarning(std::string(path) + ":" + std::to_string(line) + ": " + txt);
  return false;
}

std::string CommonFunctions::RandomShuffleWordsInWord(const std::string& word) {
  std::string result;
  result.reserve(word.size());
  for (const std::string& letter : ShuffleList(utf8::Letters(word))) result += letter;
  return result;
}

float CommonFunctions::MoveFloat(float from, float to, float frameDelta) {
  if (std::fabs(to - from) < frameDelta) return to;
  return to > from ? from + frameDelta : from - frameDelta;
}

std::array<engine::Vec3, 4> CommonFunctions::BuildFlyCurve(engine::Vec3 startPoint, engine::Vec3 endPoint,
                                                           float curveAngle, float curveProcentsFromLength,
                                                           float centerPointDivider) {
  const float distance = engine::Vec3::Distance(startPoint, endPoint);
  const engine::Vec3 direction = distance > 0.00001f ? (endPoint - startPoint) / distance : engine::Vec3{};
  const engine::Vec3 side = engine::RotateZ(direction, curveAngle);
  engine::Vec3 along;
  if (centerPointDivider != 0) {
    along = direction * (distance / centerPointDivider);
  } else {
    myassert(false, "BuildFlyCurve: centerPointDivider is 0");
  }
  const engine::Vec3 mid = startPoint + along + side * (distance * curveProcentsFromLength);
  return {startPoint, mid, mid, endPoint};
}

// --- The work of these lies with what each is about ---

bool CommonFunctions::IsPlatformScreenShown() {
  engine::Scene& scene = engine::Engine::Get().GetScene();
  return scene.Find("house_ad_card") != nullptr || scene.Find("local_store_panel") != nullptr;
}

std::string CommonFunctions::SeparateDigits(const std::string& inStr) { return SeparateDigitGroups(inStr); }

void CommonFunctions::PlayButtonPressAnim(engine::SceneObject* buttonObj) { ButtonLook::PlayPressAnim(buttonObj); }

void CommonFunctions::DisableButtonOverDownColors(engine::Button* button) { ButtonLook::DisableOverDownColors(button); }

void CommonFunctions::SetButtonText(engine::SceneObject* buttonObj, const std::string& text, int fontSize) {
  ButtonLook::SetText(buttonObj, text, fontSize);
}

void CommonFunctions::StopParticleSystems(engine::ParticleSystem* ps, float setLifeTime, bool simulateOnLifeTime) {
  ParticleEffects::StopSystem(ps, setLifeTime, simulateOnLifeTime);
}

void CommonFunctions::StopAllParticleSystems(engine::SceneObject* obj, float setLifeTime, bool simulateOnLifeTime) {
  ParticleEffects::StopAll(obj, setLifeTime, simulateOnLifeTime);
}

void CommonFunctions::PlayAllParticleSystems(engine::SceneObject* obj) { ParticleEffects::PlayAll(obj); }
