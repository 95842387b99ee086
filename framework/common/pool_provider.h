#pragma once
// PoolProvider: the named effect pools, served by id. Loaded from the data asset "PoolingSystem"
// and registered as a service: Start gives every pool its parent, each pool fills on its first
// request, Destroy empties them.
//
// The asset (resources/PoolingSystem.json):
//
//   { "pools": [
//       { "Id": "mergeFX", "prefab": "Prefabs/Effects/mergeFX", "size": 5 },
//       { "Id": "xpFX", "prefab": "Prefabs/Effects/xpFX", "size": 3, "parent": "EffectsRoot" } ] }
//
//   Id      text, the name RequestPooledObject is called with (exact, case-sensitive)
//   prefab  template path of the pooled object
//   size    copies created at the pool's first request (a whole number, 0 or more; 0 when absent)
//   parent  optional: name of a scene object to hold the copies; without it each pool makes
//           "<template name>_pool"
//
// Pools stay in asset order; with two pools of one id the first serves. A pool entry that is not
// an object with a text Id and a text prefab is logged and left out; the rest still load.

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/common/pool.h"
#include "framework/services/i_provider.h"
#include "platform/scene/object_ref.h"

namespace platform {
class Engine;
class Scene;
class TemplateLibrary;
}  // namespace platform

class PoolProvider : public IProvider {
 public:
  static constexpr std::string_view kAssetPath = "PoolingSystem";

  PoolProvider(platform::Scene& scene, platform::TemplateLibrary& templates, std::vector<Pool> i_pools = {});

  // Reads the asset from the engine's resources; null (with a log line naming the path) when it
  // is missing or is not a JSON object with a "pools" array.
  static std::unique_ptr<PoolProvider> Load(platform::Engine& engine, std::string_view path = kAssetPath);
  // The same from an already parsed document; `source` names it in log lines.
  static std::unique_ptr<PoolProvider> FromJson(platform::Scene& scene, platform::TemplateLibrary& templates,
                                                const nlohmann::json& document, std::string_view source);

  // IService
  void Awake() override {}
  void Start() override;
  void Destroy() override;

  // A shown copy from the first pool with this id; empty when no pool has it.
  platform::ObjectRef RequestPooledObject(std::string_view requestId);

  const std::vector<Pool>& Pools() const { return pools; }

 private:
  std::vector<Pool> pools;
};
