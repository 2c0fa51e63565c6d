// The scene tree: look-ups, re-parenting, sibling order, transforms, handles and the
// life cycle of behaviours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"

using namespace engine;

namespace {

// Where each Recorder writes its notes. It is null outside SetUp and TearDown, and Note then drops
// the entry, so behaviours torn down with the fixture's scene leave no trace.
std::vector<std::string>* gJournal = nullptr;

// Writes each life-cycle call to the journal as tag and call, for example "a:awake", so a single
// list shows both the order and the owner of the calls.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag = "r") : m_tag(std::move(tag)) {}
  void Awake() override { Note("awake"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDestroy() override { Note("destroy"); }
  const char* TypeName() const override { return "Recorder"; }

 private:
  void Note(const char* what) {
    if (gJournal) gJournal->push_back(m_tag + ":" + what);
  }
  std::string m_tag;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { gJournal = &journal; }
  void TearDown() override { gJournal = nullptr; }
  // One frame without the engine: pending behaviours start, then all step, and destroyed objects
  // are released last. The start must come first, or a new behaviour would get its first Update
  // before its Start.
  void Frame() {
    scene.StartPending();
    scene.UpdateBehaviours();
    scene.CollectDestroyed();
  }
  // Declared before the scene, so it is destroyed after it.
  std::vector<std::string> journal;
  Scene scene;
};

TEST_F(SceneTest, FindsByNameAndByChildPath) {
  SceneObject* back = scene.CreateObject("Back");
  SceneObject* person = scene.CreateObject("person", back);
  SceneObject* root = scene.CreateObject("character_root", person);
  SceneObject* bubble = scene.CreateObject("character_bubble", root);
  SceneObject* label = scene.CreateObject("text_label", bubble);
  scene.CreateObject("text_label", back);  // a namesake higher up, found first by name

  EXPECT_EQ(scene.Find("character_bubble"), bubble);
  // A path from an object begins with the name of a child, while the scene's path two lines below
  // begins with the root object's own name.
  EXPECT_EQ(person->FindPath("character_root/character_bubble/text_label"), label);
  EXPECT_EQ(scene.FindPath("Back/person/character_root"), root);
  EXPECT_EQ(person->FindPath("character_root/missing/text_label"), nullptr);
  EXPECT_EQ(back->FindChild("character_root"), nullptr);  // only direct children
  EXPECT_EQ(scene.Find("nothing"), nullptr);
  bubble->SetActive(false);
  EXPECT_EQ(scene.Find("character_bubble"), bubble) << "inactive objects are still found";
}

TEST_F(SceneTest, ComponentLookupsSeeComponentsAddedLater) {
  SceneObject* object = scene.CreateObject("object");
  // The failed look-ups come first on purpose: if a miss were remembered, the component added next
  // would stay hidden.
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(object->GetComponent<Behaviour>(), nullptr);
  Recorder& first = object->AddComponent<Recorder>("first");
  EXPECT_EQ(object->GetComponent<Recorder>(), &first) << "a component added after a failed look-up is found";
  EXPECT_EQ(object->GetComponent<Behaviour>(), &first) << "and through its base class";
  object->AddComponent<Recorder>("second");
  EXPECT_EQ(object->GetComponent<Recorder>(), &first) << "the first of a kind stays the answer";
  EXPECT_EQ(object->GetComponentsInChildren<Recorder>().size(), 2u);
}

TEST_F(SceneTest, SiblingIndexAndReparenting) {
  SceneObject* parent = scene.CreateObject("p");
  SceneObject* a = scene.CreateObject("a", parent);
  SceneObject* b = scene.CreateObject("b", parent);
  SceneObject* c = scene.CreateObject("c", parent);
  // The order goes from a, b, c to c, a, b, which puts a at index 1. Moving b to index 1 then
  // gives c, b, a.
  c->SetAsFirstSibling();
  EXPECT_EQ(parent->Child(0), c);
  EXPECT_EQ(a->SiblingIndex(), 1);
  b->SetSiblingIndex(1);
  EXPECT_EQ(parent->Child(1), b);
  EXPECT_EQ(parent->Child(2), a);

  SceneObject* other = scene.CreateObject("other");
  other->localPosition = {100, 50, 0};
  other->localScale = {2, 2, 1};
  a->localPosition = {10, 10, 0};
  parent->localPosition = {5, 5, 0};
  const Vec3 world = a->WorldPosition();
  // The world position is (5, 5) + (10, 10) = (15, 15). Under a parent at (100, 50) with scale 2,
  // keeping it takes a local position of (-42.5, -17.5) and a local scale of 1 / 2 = 0.5.
  a->SetParent(other, true);
  EXPECT_EQ(a->Parent(), other);
  EXPECT_TRUE(Vec3::NearlyEqual(a->WorldPosition(), world));
  EXPECT_FLOAT_EQ(a->localScale.x, 0.5f);
  a->SetParent(parent, false);
  EXPECT_EQ(a->localScale.x, 0.5f) << "without keeping the world position the local values stay";
  EXPECT_EQ(parent->ChildCount(), 3u);

  // The object a is a child of parent at this point, so accepting the call would make each the
  // ancestor of the other.
  parent->SetParent(a, false);  // a cycle is refused
  EXPECT_EQ(a->Parent(), parent);
}

TEST_F(SceneTest, WorldTransformsWithRotationAndScale) {
  SceneObject* p = scene.CreateObject("p");
  p->localPosition = {100, 0, 0};
  p->localRotationZ = 90;
  p->localScale = {2, 2, 1};
  SceneObject* child = scene.CreateObject("c", p);
  child->localPosition = {10, 0, 0};
  // Scale applies first, then rotation, then translation: (10, 0) doubles to (20, 0), turns by 90
  // degrees to (0, 20) and moves by (100, 0) to (100, 20).
  const Vec3 w = child->WorldPosition();
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 20, 1e-3);
  // This runs the same steps backwards: (-100, 0) relative to the parent turns back to (0, 100)
  // and halves to a local position of (0, 50). Scale and rotation are not touched, so the child
  // still shows the parent's 2 and 90.
  child->SetWorldPosition({0, 0, 0});
  EXPECT_TRUE(Vec3::NearlyEqual(child->WorldPosition(), {0, 0, 0}));
  EXPECT_FLOAT_EQ(child->LossyScale().x, 2);
  EXPECT_FLOAT_EQ(child->WorldRotationZ(), 90);
}

TEST_F(SceneTest, HandlesKnowWhenTheirObjectIsGone) {
  SceneObject* parent = scene.CreateObject("p");
  SceneObject* child = scene.CreateObject("c", parent);
  auto& recorder = child->AddComponent<Recorder>();
  ObjectRef parentRef(parent), childRef(child);
  Ref<Recorder> recorderRef(&recorder);
  ASSERT_TRUE(childRef);
  // Only the parent is destroyed, yet handles to the child and to its component must turn false
  // too, before anything has been released.
  scene.Destroy(parent);
  EXPECT_FALSE(parentRef) << "a destroyed object is gone for handles at once";
  EXPECT_FALSE(childRef) << "and so are its children";
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(scene.Find("c"), nullptr);
  // Releases the objects, which until now were only marked as destroyed.
  scene.CollectDestroyed();
  // A new object may reuse the slot; the old handle must not see it.
  SceneObject* fresh = scene.CreateObject("fresh");
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(parentRef);
  EXPECT_TRUE(ObjectRef(fresh));
}

TEST_F(SceneTest, BehavioursWakeAtCreationStartBeforeTheirFirstStepAndStopWhenDestroyed) {
  SceneObject* a = scene.CreateObject("a");
  a->AddComponent<Recorder>("a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake"}));
  Frame();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:start", "a:update", "a:update"}));

  journal.clear();
  SceneObject* hidden = scene.CreateObject("hidden");
  // Switched off before the component is added; on an active object the Recorder would wake at
  // once, as "a" did above.
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>("h");
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:update"})) << "an inactive object neither wakes nor runs";
  journal.clear();
  hidden->SetActive(true);
  Frame();
  // The late wake and start both come before any update of the frame, and the updates follow
  // creation order, so a still steps before h.
  EXPECT_EQ(journal, (std::vector<std::string>{"h:awake", "h:start", "a:update", "h:update"}));

  journal.clear();
  scene.Destroy(a);
  Frame();
  // The destroy note comes before h's update, so it does not wait for CollectDestroyed, which
  // Frame calls last. The destroyed behaviour gets no further update.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:destroy", "h:update"}));
}

TEST_F(SceneTest, ABatchWakesTheWholeTreeTogether) {
  // Records whether the child was already there at the moment of waking. Without a batch, Awake
  // would run inside AddComponent, before the child is created.
  class Probe : public Behaviour {
   public:
    void Awake() override { sawChild = Owner()->FindChild("child") != nullptr; }
    const char* TypeName() const override { return "Probe"; }
    bool sawChild = false;
  };
  Probe* probe = nullptr;
  {
    // The inner scope matters: waking is held back while the batch lives and happens when it ends
    // at the closing brace.
    Scene::Batch batch(scene);
    SceneObject* root = scene.CreateObject("root");
    probe = &root->AddComponent<Probe>();
    scene.CreateObject("child", root);
    EXPECT_FALSE(probe->IsAwake());
  }
  EXPECT_TRUE(probe->IsAwake());
  EXPECT_TRUE(probe->sawChild);
}

TEST_F(SceneTest, BehavioursStartInCreationOrder) {
  SceneObject* root = scene.CreateObject("root");
  root->AddComponent<Recorder>("app");
  root->AddComponent<Recorder>("level");
  root->AddComponent<Recorder>("start");
  // Drops the three awake notes, so that only the frame's own calls are compared.
  journal.clear();
  Frame();
  // Every start comes before the first update, so a behaviour can rely in Update on its neighbours
  // having started.
  EXPECT_EQ(journal, (std::vector<std::string>{"app:start", "level:start", "start:start", "app:update", "level:update",
                                               "start:update"}));
}

}  // namespace
