#pragma once
// Templates: object trees described in JSON files under resources/, instantiated by path.
//
//   { "name": "house", "tag": "", "layer": "Buildings", "active": true,
//     "position": [0, 0, 0], "scale": [1, 1, 1] (or one number), "rotation": 0 (degrees about z),
//     "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/house", "order": 0 } ],
//     "children": [ { "name": "ice", ... }, { "template": "Prefabs/Effects/sparkle" } ] }
//
// Component types are registered by name; game code registers its own. A loader may refer to other
// objects of the same template by path from the template's root ("Sprite/ice"); such references are
// resolved after the whole tree exists and before any Awake runs.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/color.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"

namespace platform {

class TemplateLibrary;

// What a component loader sees while its template is being built.
class TemplateContext {
 public:
  TemplateContext(TemplateLibrary& library, SceneObject& root) : library_(library), root_(root) {}

  SceneObject& Root() const { return root_; }
  SpriteRef LoadSprite(std::string_view path);
  // Runs `fix` with the object at `path` below the root ("" is the root) once the tree is complete;
  // an unknown path logs an error naming the template and passes null.
  void ResolveObject(std::string path, std::function<void(SceneObject*)> fix);
  void AfterBuild(std::function<void()> step) { afterBuild_.push_back(std::move(step)); }

  const std::string& TemplatePath() const { return templatePath_; }

 private:
  friend class TemplateLibrary;
  TemplateLibrary& library_;
  SceneObject& root_;
  std::string templatePath_;
  std::vector<std::function<void()>> afterBuild_;
};

using ComponentLoader =
    std::function<std::unique_ptr<Component>(const nlohmann::json& data, SceneObject& object, TemplateContext& ctx)>;

class TemplateLibrary {
 public:
  TemplateLibrary(const Resources& resources, SpriteLibrary& sprites);

  // Registers (or replaces) the loader of a component type name.
  void Register(std::string typeName, ComponentLoader loader);
  bool IsRegistered(std::string_view typeName) const;

  // True when the template exists and parses.
  bool Has(std::string_view path);
  // Builds the template's tree under `parent` (a root when null) and runs the creation hooks of the
  // whole tree. Null, with a log line naming the path, when the template is missing or broken.
  SceneObject* Instantiate(Scene& scene, std::string_view path, SceneObject* parent = nullptr);
  // Builds a tree from an in-memory description (scenes built in code, tests).
  SceneObject* InstantiateJson(Scene& scene, const nlohmann::json& description, SceneObject* parent,
                               std::string_view sourceName = "<inline>");

  SpriteLibrary& Sprites() { return sprites_; }

 private:
  const nlohmann::json* LoadDescription(std::string_view path);
  SceneObject* BuildNode(Scene& scene, const nlohmann::json& node, SceneObject* parent, TemplateContext* ctx,
                         int depth, std::string_view sourceName);

  const Resources& resources_;
  SpriteLibrary& sprites_;
  std::map<std::string, ComponentLoader, std::less<>> loaders_;
  std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> cache_;  // null entry: broken
};

// JSON helpers shared by component loaders. Missing members keep `fallback`.
Vector2 JsonVector2(const nlohmann::json& data, std::string_view key, Vector2 fallback);
Vector3 JsonVector3(const nlohmann::json& data, std::string_view key, Vector3 fallback);
Color JsonColor(const nlohmann::json& data, std::string_view key, Color fallback);

}  // namespace platform
