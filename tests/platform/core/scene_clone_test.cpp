// Scene::Clone: a copy of a live object tree with its current state, for the word field's
// flying copy. Plain components copy themselves; behaviours and buttons do not.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/ui/Components.h"

using namespace engine;

namespace {

// A behaviour with nothing in it, put on the source only so that the test can check that Clone
// leaves it out.
class Counter : public Behaviour {
 public:
  const char* TypeName() const override { return "Counter"; }
};

TEST(SceneClone, CopiesTheTreeAsItIsNowAndStaysApartFromIt) {
  Scene scene;
  SceneObject* parent = scene.CreateObject("Back");
  SceneObject* field = scene.CreateObject("word_field", parent);
  field->localPosition = {10, -130, 2};
  field->localScale = {0.8f, 0.8f, 1};
  field->localRotationZ = 15;
  field->SetRectSize({400, 110});
  field->pivot = {0, 1};
  field->SetActive(false);
  Image& image = field->AddComponent<Image>();
  image.sprite = "sprites/word_field";
  image.color = Color{1, 0.5f, 0.25f, 0.75f};
  // The values set here differ from one another and from plain zeros and ones where possible, so a
  // field that is skipped or mixed up with its neighbour shows up in the checks on the copy.
  image.raycastTarget = false;
  field->AddComponent<CanvasGroup>().alpha = 0.4f;
  field->AddComponent<Button>().AddListener([] {});
  field->AddComponent<Counter>();
  SceneObject* label = scene.CreateObject("text", field);
  Text& text = label->AddComponent<Text>();
  text.text = "КОТ";
  text.fontSize = 64;
  text.bestFit = true;
  text.wrap = true;
  // An inactive child with no components: it must still be copied, with its own active flag.
  scene.CreateObject("second", field)->SetActive(false);

  SceneObject* copy = scene.Clone(*field, parent, "word_field_copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), parent);
  // The source is the parent's first child at index 0, so a copy appended after it gets index 1.
  EXPECT_EQ(copy->SiblingIndex(), 1);
  EXPECT_EQ(copy->Name(), "word_field_copy");
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->localPosition, field->localPosition);
  EXPECT_EQ(copy->localScale, field->localScale);
  EXPECT_EQ(copy->localRotationZ, 15);
  EXPECT_TRUE(copy->hasRect);
  EXPECT_EQ(copy->rectSize.x, 400);
  EXPECT_EQ(copy->pivot.y, 1);

  const Image* copiedImage = copy->GetComponent<Image>();
  ASSERT_NE(copiedImage, nullptr);
  EXPECT_NE(copiedImage, &image);
  EXPECT_EQ(copiedImage->Owner(), copy);
  EXPECT_EQ(copiedImage->sprite, image.sprite);
  EXPECT_EQ(copiedImage->color.b, 0.25f);
  EXPECT_FALSE(copiedImage->raycastTarget);
  ASSERT_NE(copy->GetComponent<CanvasGroup>(), nullptr);
  // Exact comparison is fine here, because a copied float keeps the same bits as the 0.4f that was
  // stored.
  EXPECT_EQ(copy->GetComponent<CanvasGroup>()->alpha, 0.4f);
  EXPECT_EQ(copy->GetComponent<Button>(), nullptr) << "its listeners belong to the original";
  EXPECT_EQ(copy->GetComponent<Counter>(), nullptr);

  ASSERT_EQ(copy->ChildCount(), 2u);
  EXPECT_EQ(copy->Child(1)->Name(), "second");
  EXPECT_FALSE(copy->Child(1)->ActiveSelf());
  const Text* copiedText = ComponentOf<Text>(copy->FindChild("text"));
  ASSERT_NE(copiedText, nullptr);
  EXPECT_EQ(copiedText->Owner(), copy->FindChild("text"));
  EXPECT_EQ(copiedText->text, "КОТ");
  EXPECT_EQ(copiedText->fontSize, 64);
  EXPECT_TRUE(copiedText->bestFit);
  EXPECT_TRUE(copiedText->wrap);

  // The two trees are independent.
  copy->FindChild("text")->GetComponent<Text>()->text = "УЖЕ БЫЛО";
  copy->localPosition = {};
  EXPECT_EQ(text.text, "КОТ");
  EXPECT_EQ(field->localPosition.y, -130);
  // Destroying and then releasing the source shows that the copy borrows nothing from it. The
  // references image and text point into the source, so they must not be used after this.
  scene.Destroy(field);
  scene.CollectDestroyed();
  EXPECT_EQ(copiedText->text, "УЖЕ БЫЛО");
}

TEST(SceneClone, ACopyPlacedInsideItsSourceCopiesTheSourceOnce) {
  Scene scene;
  SceneObject* source = scene.CreateObject("source");
  scene.CreateObject("child", source);
  // The new parent is the source itself, so the copy joins the child list that is being copied. A
  // walk that also took in the copy would nest it in itself. Expected: the copy has one child,
  // "child", and the source has two, "child" and "copy".
  SceneObject* copy = scene.Clone(*source, source, "copy");
  EXPECT_EQ(copy->Parent(), source);
  ASSERT_EQ(copy->ChildCount(), 1u);
  EXPECT_EQ(copy->Child(0)->Name(), "child");
  EXPECT_EQ(source->ChildCount(), 2u);
}

}  // namespace
