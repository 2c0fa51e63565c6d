/*
 * Builds scene objects from XML files, keeping each parsed document in memory for later use.
 * Instantiate and LoadScene open a batch on the scene and then recurse: BuildObject makes one
 * object, BuildContents adds its components and child objects, and an object that names a template
 * goes back through InstantiateInBatch. The stack of templates under construction is shared by
 * these calls and stops a template from including itself. A part that cannot be built is logged
 * and left out while its siblings are still built.
 */
#include "platform/templates/TemplateLibrary.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <pugixml.hpp>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/RegularFile.h"
#include "platform/services/Services.h"
#include "platform/templates/StoredObject.h"
#include "platform/ui/Components.h"

namespace engine {

namespace {

// Deeper object nesting than this is taken for a broken (or hostile) file.
constexpr int kMaxDepth = 128;

bool IsElement(const pugi::xml_node& node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Text fields show their text in child labels, which exist only once the tree is built.
void RefreshInputFields(SceneObject& root) {
  for (InputField* field : root.GetComponentsInChildren<InputField>()) field->RefreshLabels();
}

}  // namespace

// Defined here, where pugi::xml_document is a complete type; the header only declares it, and the
// map of owning pointers needs the full type to destroy its documents.
TemplateLibrary::TemplateLibrary() = default;
TemplateLibrary::~TemplateLibrary() = default;

// Frees the documents, so pointers returned by Load and nodes taken from them are invalid
// afterwards. It must not run while a tree is being built.
void TemplateLibrary::ClearCache() { m_documents.clear(); }

// The cache key is the path as given, not the resolved file, so two spellings of one file are
// parsed separately. Failures are not cached: the next call tries again and logs again. The
// returned pointer stays good while nested templates add entries, because the map holds each
// document by pointer.
const pugi::xml_document* TemplateLibrary::Load(const std::string& resourcePath) {
  if (const auto it = m_documents.find(resourcePath); it != m_documents.end()) return it->second.get();
  EngineContext* engine = EngineContext::Current();
  if (!engine) {
    LogError("cannot load \"" + resourcePath + "\": no engine is running");
    return nullptr;
  }
  const auto file = engine->Resources().ResolveFile(resourcePath, {".xml"});
  if (!file) {
    LogError("template file \"" + resourcePath + "\" not found");
    return nullptr;
  }
  std::string problem;
  const std::optional<std::string> text = ReadRegularFile(*file, &problem);
  if (!text) {
    LogError("template file \"" + resourcePath + "\" cannot be read: " + problem);
    return nullptr;
  }
  auto document = std::make_unique<pugi::xml_document>();
  // load_buffer makes its own copy, so the document does not depend on the text after this
  // function returns.
  const pugi::xml_parse_result parsed = document->load_buffer(text->data(), text->size());
  if (!parsed) {
    LogError("template file \"" + resourcePath + "\" (" + *file + ") is malformed: " + parsed.description() +
             " at byte " + std::to_string(parsed.offset));
    return nullptr;
  }
  const pugi::xml_document* result = document.get();
  m_documents.emplace(resourcePath, std::move(document));
  return result;
}

SceneObject* TemplateLibrary::Instantiate(const std::string& resourcePath, SceneObject* parent) {
  EngineContext* engine = EngineContext::Current();
  if (!engine) {
    LogError("cannot instantiate \"" + resourcePath + "\": no engine is running");
    return nullptr;
  }
  Scene& scene = engine->GetScene();
  SceneObject* root = nullptr;
  {
    // The inner block ends the batch before the root is checked below.
    Scene::Batch batch(scene);
    root = InstantiateInBatch(scene, resourcePath, parent);
  }
  // Waking may have destroyed the new tree.
  return root && !root->IsDestroyed() ? root : nullptr;
}

SceneObject* TemplateLibrary::InstantiateInBatch(Scene& scene, const std::string& resourcePath, SceneObject* parent) {
  // Compares paths as written. If A holds B and B refers to A, the stack is A, B when A is asked
  // for again, so that inner A is refused and the rest of B is still built.
  if (std::find(m_instantiating.begin(), m_instantiating.end(), resourcePath) != m_instantiating.end()) {
    LogError("template \"" + resourcePath + "\" contains itself; the inner copy is skipped");
    return nullptr;
  }
  const pugi::xml_document* document = Load(resourcePath);
  if (!document) return nullptr;
  const pugi::xml_node element = document->document_element();
  if (!IsElement(element, "object")) {
    LogError("template file \"" + resourcePath + "\" must hold one <object> element");
    return nullptr;
  }
  // Pushed only after the checks above, so their early returns have nothing to pop. The starting
  // depth is the number of open templates, not the depth of the reference: a template named inside
  // one outer template starts at 2.
  m_instantiating.push_back(resourcePath);
  SceneObject* root = BuildObject(scene, element, parent, static_cast<int>(m_instantiating.size()));
  m_instantiating.pop_back();
  // Fields of a nested template are refreshed again with the enclosing root, after the reference
  // has added its own overrides and children.
  if (root) RefreshInputFields(*root);
  return root;
}

SceneObject* TemplateLibrary::BuildObject(Scene& scene, const pugi::xml_node& element, SceneObject* parent, int depth) {
  // Level 128 is still built; an element at level 129 is dropped with everything beneath it.
  if (depth > kMaxDepth) {
    LogError("objects nested deeper than " + std::to_string(kMaxDepth) + " levels are skipped");
    return nullptr;
  }
  SceneObject* object = nullptr;
  // A missing attribute reads as an empty string, never null, so a missing or empty "template"
  // both mean a plain object.
  if (const char* templatePath = element.attribute("template").value(); *templatePath) {
    // A template in place: the reference's own attributes override the template root's.
    object = InstantiateInBatch(scene, templatePath, parent);
    if (!object) return nullptr;
  } else {
    // The name "object" stays unless the element has a name attribute.
    object = scene.CreateObject("object", parent);
  }
  // For a template, this is a second pass over a root that already has its own values: a root at x
  // 10, y 5 with a reference saying x="40" ends at 40, 5. Children of the reference are then added
  // to those of the template.
  ApplyObjectAttributes(element, *object);
  BuildContents(scene, element, *object, depth);
  return object;
}

void TemplateLibrary::BuildContents(Scene& scene, const pugi::xml_node& element, SceneObject& object, int depth) {
  for (const pugi::xml_node& child : element.children()) {
    // Skips text and comments, which would otherwise be reported as unknown components.
    if (child.type() != pugi::node_element) continue;
    if (IsElement(child, "object")) {
      BuildObject(scene, child, &object, depth + 1);
    } else {
      AddStoredComponent(child, object);
    }
  }
}

bool TemplateLibrary::LoadScene(const std::string& resourcePath) { return LoadScene(resourcePath, {}); }

// True means that the file was read and had a scene root; objects skipped on the way do not change
// the result.
bool TemplateLibrary::LoadScene(const std::string& resourcePath, const std::vector<std::string>& leaveOut) {
  EngineContext* engine = EngineContext::Current();
  if (!engine) {
    LogError("cannot load scene \"" + resourcePath + "\": no engine is running");
    return false;
  }
  const pugi::xml_document* document = Load(resourcePath);
  if (!document) return false;
  const pugi::xml_node element = document->document_element();
  if (!IsElement(element, "scene")) {
    LogError("scene file \"" + resourcePath + "\" must hold one <scene> element");
    return false;
  }
  std::vector<std::string> layers;
  for (const pugi::xml_node& layer : element.child("sorting_layers").children("layer"))
    if (const char* name = layer.attribute("name").value(); *name) layers.emplace_back(name);
  // Replaces the whole list before any object is built. A scene that names no layers keeps the
  // list already in force.
  if (!layers.empty()) Canvas::SortingLayers() = std::move(layers);

  Scene& scene = engine->GetScene();
  // Stays open until the function returns, so it spans all the top-level objects of the scene.
  Scene::Batch batch(scene);
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() != pugi::node_element || IsElement(child, "sorting_layers")) continue;
    if (IsElement(child, "object")) {
      // The name is the one on the scene's own element; for a template reference without a name,
      // the template root's name is not consulted.
      const std::string name = child.attribute("name").value();
      if (std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end()) continue;
      if (SceneObject* object = BuildObject(scene, child, nullptr, 1)) RefreshInputFields(*object);
    } else {
      LogWarning(std::string("skipped unknown element <") + child.name() + "> in scene \"" + resourcePath + "\"");
    }
  }
  return true;
}

}  // namespace engine
