/*
 * Builds, hands out and destroys the copies of one template. Bind has to come first, then Init
 * settles the parent and arms a flag that the first request uses up by filling the list. A copy's
 * own active state is the only record of whether it is in use, so requests scan the list for a
 * hidden one.
 */
#include "framework/common/pool.h"

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_library.h"

Pool::Pool(std::string i_id, std::string i_prefab, int i_size, std::string i_parentName)
    : Id(std::move(i_id)), prefab(std::move(i_prefab)), size(i_size), parentName(std::move(i_parentName)) {}

void Pool::Bind(platform::Scene& scene, platform::TemplateLibrary& templates) {
  scene_ = &scene;
  templates_ = &templates;
}

std::string Pool::TemplateName() const {
  auto slash = prefab.find_last_of('/');
  return slash == std::string::npos ? prefab : prefab.substr(slash + 1);
}

void Pool::Init() {
  if (!scene_) return;
  // A parent that is already set is kept; otherwise the named object is tried first, hidden ones
  // included, before a new one is created.
  if (!parent && !parentName.empty()) {
    if (platform::SceneObject* named = scene_->FindIncludingInactive(parentName)) {
      parent = named->Ref();
    } else {
      platform::LogWarning(fmt::format("PoolingSystem: pool '{}': no parent object '{}', making its own", Id, parentName));
    }
  }
  if (!parent) parent = scene_->CreateObject(TemplateName() + "_pool").Ref();
  awaitingFill_ = true;
}

void Pool::Fill() {
  if (!awaitingFill_) return;
  // Cleared before the loop, so a call to Fill made while the copies are being built returns at
  // once instead of filling twice.
  awaitingFill_ = false;
  for (int i = 0; i < size; ++i) AddClone();
}

platform::ObjectRef Pool::CreateClone() {
  if (!scene_ || !templates_) return {};
  platform::SceneObject* clone = templates_->Instantiate(*scene_, prefab, parent.Get());
  if (!clone) return {};
  clone->SetPosition({0, 0, 0});
  clone->SetRotation(platform::Quaternion::Identity());
  // Hidden means free: a copy left active here would be passed over by GetPooledObject as in use.
  clone->SetActive(false);
  return clone->Ref();
}

void Pool::AddClone() {
  // A template that cannot be built adds nothing, so a broken pool stays empty instead of filling
  // with dead entries.
  if (platform::ObjectRef clone = CreateClone()) pool.push_back(clone);
}

platform::ObjectRef Pool::GetPooledObject() {
  Fill();
  for (platform::ObjectRef& entry : pool) {
    if (!entry) {
      entry = CreateClone();
      if (!entry) return {};
    }
    if (!entry->ActiveSelf()) {
      // Copied first: showing runs the object's enable hooks, which may request from this pool.
      platform::ObjectRef found = entry;
      found->SetActive(true);
      return found;
    }
  }
  // Reached when no listed copy is hidden: with size 5 and five shown, this makes the sixth. With
  // size 0 the first request comes straight here.
  platform::ObjectRef clone = CreateClone();
  if (!clone) return {};
  pool.push_back(clone);
  clone->SetActive(true);
  return clone;
}

void Pool::Cleanup() {
  if (scene_) {
    for (platform::ObjectRef entry : pool) scene_->Destroy(entry);
    scene_->Destroy(parent);
  }
  parent = {};
  pool.clear();
  // The scene stays bound, so a request after this creates copies one at a time, without the
  // initial fill, until Init runs again.
  awaitingFill_ = false;
}
