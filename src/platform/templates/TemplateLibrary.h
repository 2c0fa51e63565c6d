#pragma once
// Object templates ("Prefabs/cell", "prefabs/dialogs/win_dialog") and scene files: XML data
// files under the resources, parsed once, then built into scene objects on demand. The file
// format is described in resources/README-formats.md.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace engine {

class Scene;
class SceneObject;

class TemplateLibrary {
 public:
  TemplateLibrary();
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // Builds the template's object tree under parent (nullptr: the scene's top level) in the
  // current engine's scene. Behaviours of the tree wake once the whole tree exists. Returns
  // the new root, or nullptr (with a log line) for a missing or malformed file.
  SceneObject* Instantiate(const std::string& resourcePath, SceneObject* parent = nullptr);
  // Builds the top-level objects of a scene file under the scene root and takes its list of
  // sorting layers, if it has one. False (with a log line) for a missing or malformed file.
  bool LoadScene(const std::string& resourcePath);
  // The same, leaving out the scene's top-level objects of these names (kept from before).
  bool LoadScene(const std::string& resourcePath, const std::vector<std::string>& leaveOut);
  // Forgets every parsed file, so the next use reads them again.
  void ClearCache();

 private:
  const pugi::xml_document* Load(const std::string& resourcePath);
  SceneObject* InstantiateInBatch(Scene& scene, const std::string& resourcePath, SceneObject* parent);
  SceneObject* BuildObject(Scene& scene, const pugi::xml_node& element, SceneObject* parent, int depth);
  void BuildContents(Scene& scene, const pugi::xml_node& element, SceneObject& object, int depth);

  std::map<std::string, std::unique_ptr<pugi::xml_document>> m_documents;
  std::vector<std::string> m_instantiating;  // templates being built, outermost first
};

}  // namespace engine
