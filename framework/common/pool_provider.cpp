/*
 * Turns a JSON asset into a list of pools and serves requests from it by id. Load reads and parses
 * the text, FromJson checks each entry and builds the pools, and the constructor binds them to the
 * scene and template library. Start has to run before the first request for the pools to have
 * parents and their initial fill.
 */
#include "framework/common/pool_provider.h"

#include <nlohmann/json.hpp>

#include "platform/app/engine.h"
#include "platform/core/log.h"

PoolProvider::PoolProvider(platform::Scene& scene, platform::TemplateLibrary& templates, std::vector<Pool> i_pools)
    : pools(std::move(i_pools)) {
  // Binding works on the member after the move. The pools keep plain pointers, so the scene and
  // the library must outlive this provider.
  for (Pool& p : pools) p.Bind(scene, templates);
}

std::unique_ptr<PoolProvider> PoolProvider::Load(platform::Engine& engine, std::string_view path) {
  std::optional<std::string> text = engine.resources.LoadText(path);
  if (!text) {
    platform::LogError(fmt::format("PoolingSystem: cannot read '{}'", path));
    return nullptr;
  }
  // The false argument turns off parse exceptions; bad text gives a discarded value instead,
  // tested next.
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded()) {
    platform::LogError(fmt::format("PoolingSystem: '{}' is not valid JSON", path));
    return nullptr;
  }
  return FromJson(engine.GetScene(), engine.templates, document, path);
}

std::unique_ptr<PoolProvider> PoolProvider::FromJson(platform::Scene& scene, platform::TemplateLibrary& templates,
                                                     const nlohmann::json& document, std::string_view source) {
  if (!document.is_object() || !document.contains("pools") || !document["pools"].is_array()) {
    platform::LogError(fmt::format("PoolingSystem: '{}' has no \"pools\" array", source));
    return nullptr;
  }
  std::vector<Pool> pools;
  const nlohmann::json& entries = document["pools"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& e = entries[i];
    // Returns a pointer into the document rather than a copy, or null when the key is absent or
    // its value is not text.
    auto text = [&e](const char* key) -> const std::string* {
      auto it = e.find(key);
      return it != e.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* id = e.is_object() ? text("Id") : nullptr;
    const std::string* prefab = e.is_object() ? text("prefab") : nullptr;
    if (!id || !prefab) {
      platform::LogError(fmt::format("PoolingSystem: '{}': pool {} needs a text \"Id\" and \"prefab\"; left out", source, i));
      continue;
    }
    int size = 0;
    if (auto it = e.find("size"); it != e.end()) {
      // The range is checked as long long before narrowing to int: 100000 is accepted, while -1,
      // 2.5 and 100001 are logged and leave the size at 0. The pool itself is still kept.
      if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 100000) {
        size = it->get<int>();
      } else {
        platform::LogError(fmt::format("PoolingSystem: '{}': pool '{}' has a bad \"size\"; using 0", source, *id));
      }
    }
    const std::string* parentName = text("parent");
    pools.emplace_back(*id, *prefab, size, parentName ? *parentName : std::string());
  }
  return std::make_unique<PoolProvider>(scene, templates, std::move(pools));
}

void PoolProvider::Start() {
  for (Pool& p : pools) p.Init();
}

void PoolProvider::Destroy() {
  for (Pool& p : pools) p.Cleanup();
}

platform::ObjectRef PoolProvider::RequestPooledObject(std::string_view requestId) {
  // A linear search in asset order, so the first match answers even when it has nothing to hand
  // out.
  for (Pool& p : pools) {
    if (p.Id == requestId) return p.GetPooledObject();
  }
  return {};
}
