// Templates and scene files: building object trees, nested templates, behaviours by class
// name, and the fallbacks for missing, malformed and self-including files.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/templates/BehaviourRegistry.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Checks in Awake that the whole tree around it exists, and keeps its stored values.
class TreeProbe : public Behaviour {
 public:
  // Looks down to a descendant and sideways to a component on the same object. Both flags are true
  // only if Awake waits for the build to finish, not if it runs as soon as the behaviour is added.
  void Awake() override {
    ++awakeCalls;
    sawLabel = Owner()->FindPath("back/text") != nullptr;
    sawSiblingText = Owner()->GetComponent<Text>() != nullptr;
  }
  // pugixml gives an empty string for an absent attribute, so an element without a tag leaves this
  // empty and never null.
  void LoadStored(const pugi::xml_node& node) override { tag = node.attribute("tag").value(); }
  const char* TypeName() const override { return "TreeProbe"; }
  // A count and not a flag, so that a second Awake on the same behaviour would show.
  int awakeCalls = 0;
  bool sawLabel = false, sawSiblingText = false;
  std::string tag;
};

// The <behaviour> stands ahead of both "back" and the closing <text>. In file order neither exists
// yet when the probe is read, which is what gives its two flags their meaning; keep that order
// when editing.
constexpr const char* kCell = R"(<object name="cell" w="160" h="160" scale="0.8">
  <pointer_target radius="70"/>
  <behaviour class="TreeProbe" tag="letter"/>
  <object name="back" x="0" y="5">
    <image sprite="sprites/bubble" color="#FFCC00"/>
    <object name="text" w="120" h="120"><text text="А" font_size="90"/></object>
  </object>
  <object name="back_selected" active="false"><image sprite="sprites/bubble"/></object>
  <text text="hint" raycast="true"/>
</object>)";

class TemplateTest : public ::testing::Test {
 protected:
  TempDir folder;
  // Must stay declared after folder: its initialiser reads the folder's path, and members are
  // destroyed in reverse, so the engine goes before the directory it reads from.
  TestEngine test{{.resourcesDir = folder.Path().string(), .fixedWidthText = true, .pixelCamera = true}};

  TemplateTest() {
    // gtest constructs the fixture anew for each test, so when several run in one process the same
    // name is registered repeatedly, and Register has to accept that.
    BehaviourRegistry::Register("TreeProbe", [] { return std::make_unique<TreeProbe>(); });
  }
  TemplateLibrary& Library() { return test.Get().Templates(); }
};

TEST_F(TemplateTest, BuildsTheTreeWithComponentsFoundByNameAndPath) {
  folder.Write("Prefabs/cell.xml", kCell);
  SceneObject* parent = test.Scene().CreateObject("Back");
  SceneObject* cell = Library().Instantiate("Prefabs/cell", parent);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Parent(), parent);
  EXPECT_EQ(cell->Name(), "cell");
  EXPECT_FLOAT_EQ(cell->localScale.x, 0.8f);
  EXPECT_FLOAT_EQ(cell->rectSize.y, 160);
  EXPECT_FLOAT_EQ(cell->GetComponent<PointerTarget>()->radius, 70);

  SceneObject* label = test.Scene().FindPath("Back/cell/back/text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<Text>()->text, "А");
  EXPECT_EQ(label->GetComponent<Text>()->fontSize, 90);
  // The colour is read as hex pairs: FF is 255/255 = 1, CC is 204/255 = 0.8 and 00 is 0. With no
  // alpha pair given, alpha is 1.
  EXPECT_EQ(cell->FindChild("back")->GetComponent<Image>()->color, (Color{1, 0.8f, 0, 1}));
  EXPECT_FLOAT_EQ(cell->FindChild("back")->localPosition.y, 5);
  EXPECT_FALSE(test.Scene().Find("back_selected")->ActiveSelf());

  TreeProbe* probe = cell->GetComponent<TreeProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->tag, "letter") << "the behaviour reads its own element";
  EXPECT_EQ(probe->awakeCalls, 1);
  EXPECT_TRUE(probe->sawLabel) << "Awake runs once the whole tree exists";
  EXPECT_TRUE(probe->sawSiblingText);
  // The folder holds no sprites/bubble, so this also requires that building an <image> does not
  // report a picture it cannot find.
  EXPECT_TRUE(test.LogLines().entries.empty());

  // The file is parsed once: a second copy needs no file.
  folder.Remove("Prefabs/cell.xml");
  // Both copies are called "cell" under one parent: names need not be unique among siblings, and a
  // repeat makes a new object instead of returning the first.
  SceneObject* second = Library().Instantiate("Prefabs/cell", parent);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, cell);
  EXPECT_EQ(parent->ChildCount(), 2u);
}

TEST_F(TemplateTest, ANestedTemplateIsBuiltInPlaceWithTheReferencesOverrides) {
  folder.Write("Prefabs/cell.xml", kCell);
  folder.Write("Prefabs/board.xml", R"(<object name="board">
      <object template="Prefabs/cell" name="cell_0" x="-100" sx="2"/>
      <object template="Prefabs/cell" name="cell_1" x="100">
        <object name="coin"><image sprite="sprites/coin"/></object>
      </object>
    </object>)");
  SceneObject* board = Library().Instantiate("Prefabs/board", nullptr);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->ChildCount(), 2u);
  SceneObject* first = board->FindChild("cell_0");
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->localPosition.x, -100);
  EXPECT_FLOAT_EQ(first->localScale.x, 2);
  // The template's scale="0.8" sets both axes and the reference's sx="2" replaces x alone, which
  // gives (2, 0.8).
  EXPECT_FLOAT_EQ(first->localScale.y, 0.8f) << "what the reference does not state stays the template's";
  EXPECT_NE(first->FindPath("back/text"), nullptr);
  EXPECT_NE(board->FindPath("cell_1/coin"), nullptr) << "the reference may add children";
  // Awake waits in nested templates too: the probe inside the reference already sees its own
  // subtree.
  EXPECT_TRUE(first->GetComponent<TreeProbe>()->sawLabel);
}

// Building a enters b, whose reference to a meets a template still being built. That one reference
// is dropped with a log line and the build carries on, leaving a/b/leaf.
TEST_F(TemplateTest, ATemplateThatContainsItselfIsCutOff) {
  folder.Write("Prefabs/a.xml", R"(<object name="a"><object template="Prefabs/b"/></object>)");
  // The looping reference comes before "leaf", so finding the leaf proves that the rest of b is
  // still built after the cut.
  folder.Write("Prefabs/b.xml", R"(<object name="b"><object template="Prefabs/a"/><object name="leaf"/></object>)");
  SceneObject* a = Library().Instantiate("Prefabs/a", nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->FindPath("b/leaf"), nullptr);
  EXPECT_EQ(a->FindPath("b/a"), nullptr);
  EXPECT_TRUE(test.LogLines().Contains("\"Prefabs/a\" contains itself"));
}

TEST_F(TemplateTest, UnknownClassesAndElementsAreLoggedAndSkipped) {
  folder.Write("Prefabs/odd.xml", R"(<object name="odd">
      <behaviour class="NoSuchClass"/>
      <sparkles/>
      <image/>
      <object name="child" x="oops"/>
    </object>)");
  SceneObject* odd = Library().Instantiate("Prefabs/odd", nullptr);
  ASSERT_NE(odd, nullptr);
  // The unknown class leaves no empty component behind, while an <image> without any attributes is
  // still a valid one.
  EXPECT_EQ(odd->Components().size(), 1u) << "only the image";
  EXPECT_NE(odd->GetComponent<Image>(), nullptr);
  ASSERT_NE(odd->FindChild("child"), nullptr);
  // "oops" is not a number, so x keeps 0 and the object is still built; the log line names the
  // attribute.
  EXPECT_FLOAT_EQ(odd->FindChild("child")->localPosition.x, 0);
  EXPECT_TRUE(test.LogLines().Contains("NoSuchClass"));
  EXPECT_TRUE(test.LogLines().Contains("<sparkles>"));
  EXPECT_TRUE(test.LogLines().Contains("'x'"));
}

TEST_F(TemplateTest, ParticlesAndAnimatorsReadTheirOwnElements) {
  folder.Write("Prefabs/chest.xml", R"(<object name="chest">
      <animator controller="animations/chest" speed="2"/>
      <object name="sparks"><particles play_on_awake="false" rate="25" looping="false"/></object>
    </object>)");
  SceneObject* chest = Library().Instantiate("Prefabs/chest", nullptr);
  ASSERT_NE(chest, nullptr);
  const Animator* animator = chest->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  // No such controller exists in the folder. The component stores the path as written, and the
  // build does not depend on finding the file.
  EXPECT_EQ(animator->controllerPath, "animations/chest");
  EXPECT_FLOAT_EQ(animator->speed, 2);
  const ParticleSystem* sparks = chest->FindChild("sparks")->GetComponent<ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  EXPECT_FLOAT_EQ(sparks->emissionRate, 25);
  EXPECT_FALSE(sparks->looping);
}

struct BadFile {
  // Also becomes the gtest case name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* content;  // nullptr: no file at all
  // A part of the expected log line, matched as a substring.
  const char* logged;
};

// WithParamInterface and not TestWithParam, because TemplateTest already derives from
// ::testing::Test and a second Test base would be ambiguous.
class BadTemplateFiles : public TemplateTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadTemplateFiles, GiveNothingAndALogLine) {
  const BadFile& c = GetParam();
  if (c.content) folder.Write("Prefabs/bad.xml", c.content);
  EXPECT_EQ(Library().Instantiate("Prefabs/bad", nullptr), nullptr);
  // A failed build must not leave a half-made tree in the scene.
  EXPECT_EQ(test.Scene().LiveObjectCount(), 0u);
  EXPECT_TRUE(test.LogLines().Contains(c.logged))
      << (test.LogLines().entries.empty() ? "nothing logged" : test.LogLines().entries.back().line);
  EXPECT_FALSE(Library().LoadScene("Prefabs/bad"));
}

// "wrongRoot" is the one case that parses as XML: it is refused for its root element, while the
// others fail at finding or parsing the file. An empty file counts as malformed, not as an empty
// template.
INSTANTIATE_TEST_SUITE_P(Cases, BadTemplateFiles,
                         ::testing::Values(BadFile{"missing", nullptr, "\"Prefabs/bad\" not found"},
                                           BadFile{"unclosed", "<object name=\"x\"><image>", "malformed"},
                                           BadFile{"notXml", "\xFF\xFE garbage", "malformed"},
                                           BadFile{"empty", "", "malformed"},
                                           BadFile{"wrongRoot", "<thing/>", "must hold one <object>"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TemplateTest, ASceneFileBuildsTopLevelObjectsAndItsSortingLayers) {
  folder.Write("Prefabs/cell.xml", kCell);
  folder.Write("Scenes/game.xml", R"(<scene>
      <sorting_layers><layer name="Default"/><layer name="BackLayer"/><layer name="Dialogs"/></sorting_layers>
      <object name="Back"><object template="Prefabs/cell" name="cell_0"/></object>
      <object name="DialogsLayer"><canvas override_sorting="true" sorting_layer="Dialogs"/></object>
      <object name="InputTextFile">
        <input_field text="кошка"/>
        <object name="text"><text/></object>
        <object name="placeholder"><text text="..."/></object>
      </object>
    </scene>)");
  ASSERT_TRUE(Library().LoadScene("Scenes/game"));
  // Equality and not containment: after loading, the list holds the file's layers in file order
  // and nothing else. An index is the position in that list, counted from 0, so "Dialogs" is 2.
  EXPECT_EQ(Canvas::SortingLayers(), (std::vector<std::string>{"Default", "BackLayer", "Dialogs"}));
  EXPECT_EQ(Canvas::SortingLayerIndex("Dialogs"), 2);
  // <sorting_layers> creates no object; the three children are the top-level <object> elements.
  ASSERT_EQ(test.Scene().Root().ChildCount(), 3u);
  EXPECT_NE(test.Scene().FindPath("Back/cell_0/back/text"), nullptr);
  // The <input_field> is read before its "text" child exists, so the stored text can reach the
  // label only in a later step.
  EXPECT_EQ(test.Scene().FindPath("InputTextFile/text")->GetComponent<Text>()->text, "кошка")
      << "a stored field text shows in its label once the tree is built";
  // The field already holds text, so its placeholder is switched off, although the file does not
  // mark it inactive.
  EXPECT_FALSE(test.Scene().FindPath("InputTextFile/placeholder")->ActiveSelf());
}

}  // namespace
