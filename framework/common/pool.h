#pragma once
// Pool: one named set of copies of an effect template, created hidden and handed out shown. The
// copies are made when the pool is first asked for one (`size` of them at once), not at start-up:
// a start builds no effect nobody has asked for yet. An effect returns its copy by hiding it
// (SetActive(false)); nothing is ever given back explicitly, so the pool only grows.
//
// A pool works on the scene and template library it was bound to (PoolProvider binds its pools);
// an unbound pool creates nothing and hands out nothing.

#include <string>
#include <vector>

#include "platform/scene/object_ref.h"

namespace platform {
class Scene;
class TemplateLibrary;
}  // namespace platform

class Pool {
 public:
  Pool() = default;
  Pool(std::string i_id, std::string i_prefab, int i_size, std::string i_parentName = {});

  // ---- the asset's part
  std::string Id;      // the name requests use (exact, case-sensitive)
  std::string prefab;  // template path of the pooled object
  int size = 0;        // copies created by the first request
  // Name of an existing scene object to hold the copies; empty means Init creates
  // "<template name>_pool".
  std::string parentName;

  // ---- the run's part
  platform::ObjectRef parent;
  std::vector<platform::ObjectRef> pool;

  void Bind(platform::Scene& scene, platform::TemplateLibrary& templates);

  // Finds or creates the parent; the copies wait for the first request.
  void Init();
  // Creates the `size` hidden copies now, once after Init (the first request does it otherwise).
  void Fill();
  // A hidden copy of the template at the origin with no rotation under `parent` (a root when the
  // parent is gone); an empty handle when the template cannot be built.
  platform::ObjectRef CreateClone();
  void AddClone();
  // The first hidden copy, shown (after filling the pool on the first request since Init).
  // Destroyed copies met on the way are replaced in place; when every copy is in use a new one is
  // appended. Empty only when the template cannot be built.
  platform::ObjectRef GetPooledObject();
  // Destroys every copy and the parent object.
  void Cleanup();

  // The last segment of the template path: "Prefabs/Effects/mergeFX" gives "mergeFX".
  std::string TemplateName() const;

 private:
  platform::Scene* scene_ = nullptr;
  platform::TemplateLibrary* templates_ = nullptr;
  bool awaitingFill_ = false;  // Init ran, the copies are not made yet
};
