#pragma once
// The real game scene run headless, with a bare BaseBoard on the application root's object.
// Screens that the scene brings along are switched off before they start, so that a test
// sees only what it does itself.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "boards/BaseBoard.h"
#include "platform/core/SceneObject.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"
#include "profile/User.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

class BoardTestScene {
 public:
  explicit BoardTestScene(TestEngineOptions options = {}) : test(std::move(options)) {
    RegisterGameBehaviours();
    EXPECT_TRUE(test.Get().Templates().LoadScene("scenes/game"));
    engine::SceneObject* root = test.Scene().Find("GameRoot");
    for (const auto& component : root->Components())
      if (auto* other = dynamic_cast<BaseBoard*>(component.get())) other->enabled = false;
    board = &root->AddComponent<BaseBoard>();
    test.Frames(1);
  }

  engine::SceneObject* Find(const std::string& name) { return test.Scene().Find(name); }
  User& Profile() { return *Globals::gGameApp->m_user; }

  TestEngine test;
  BaseBoard* board = nullptr;
};

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
