/*
 * Turns a comma-separated text into scene items, recycling them through a pool. A changed value
 * first clears the list, which detaches the items and queues them; PlaceItem then draws from that
 * queue for each entry before anything new is instantiated. Clearing has to come first, or the
 * items on screen could not be reused. Layout and showing follow once all items are placed, and
 * the created event waits for the end of the frame.
 */
#include "framework/binding/list_component_binding.h"

#include <utility>

#include "framework/binding/root_path_component.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/time/routine.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/vertical_layout_group.h"

namespace {

platform::Routine RaiseAtEndOfFrame(platform::ComponentRef<ListComponentBinding> list) {
  co_await platform::WaitForEndOfFrame{};
  // The list may be destroyed during the wait, so the reference is resolved again here and a dead
  // list raises nothing.
  if (ListComponentBinding* l = list.Get()) l->OnListItemsCreatedEvent.Invoke();
}

}  // namespace

void ListComponentBinding::OnValueChanged(const std::string& newValue) {
  // An unset oldValue means no value has arrived yet, so a first empty text still gets past this
  // check.
  if (oldValue && *oldValue == newValue) return;
  platform::LogWarning("Creating list items: " + Object().Name());
  ClearListObjects();
  CreateListObjects(newValue);
  oldValue = newValue;
}

void ListComponentBinding::ClearListObjects() {
  for (const platform::ObjectRef& ref : listItems) {
    if (platform::SceneObject* item = ref.Get()) {
      // Detached before pooling, so the item is no longer a child of the content when the next
      // items are laid out.
      item->SetParent(nullptr, false);
      ReturnItemPrefab(*item);
    }
  }
  listItems.clear();
  OnListItemsDestroyedEvent.Invoke();
}

void ListComponentBinding::CreateListObjects(const std::string& newValue) {
  platform::SceneObject* content = scrollContent.Get();
  if (content == nullptr) {
    auto* scroll = Object().GetComponent<platform::ScrollRect>();
    content = scroll != nullptr && scroll->content.Get() != nullptr ? scroll->content.Get() : &Object();
  }
  if (newValue.empty()) return;
  {
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = newValue.find(',', start);
      // For "a.0,a.1" the first comma is at 3, giving "a.0"; the search resumes at 4, finds none
      // and takes the rest, "a.1". A trailing comma yields one last empty entry.
      const std::string entry = newValue.substr(start, comma == std::string::npos ? comma : comma - start);
      if (platform::SceneObject* item = PlaceItem(entry, *content)) listItems.push_back(item->Ref());
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (layoutContent) {
      layoutContent(*content);
    } else if (auto* layout = content->GetComponent<platform::VerticalLayoutGroup>()) {
      layout->LayoutNow();
    }
    // Pooled items were switched off on their return, so they are switched on here, after the
    // layout has run.
    for (const platform::ObjectRef& ref : listItems) {
      if (platform::SceneObject* item = ref.Get()) item->SetActive(true);
    }
  }
  platform::Engine::Current().routines.Start(this, RaiseAtEndOfFrame(platform::ComponentRef<ListComponentBinding>(this)));
}

platform::SceneObject* ListComponentBinding::PlaceItem(const std::string& entry, platform::SceneObject& content) {
  platform::SceneObject* item = GetItemPrefab();
  if (item == nullptr) return nullptr;
  auto* root = item->GetComponent<RootPathComponent>();
  if (root == nullptr) root = &item->AddComponent<RootPathComponent>();
  root->SetRootPath(entry);
  root->RefreshChildPaths();
  item->SetParent(&content, false);
  // A pooled item may carry the position and scale of its last use, so both are reset.
  item->SetLocalPosition({});
  item->SetLocalScale(platform::Vector3::One());
  if (auto* itemBinding = item->GetComponent<ListItemComponentBinding>()) itemBinding->SetContext(ComponentContext());
  // A fresh copy was built apart from the list, so its bindings found no context (and the root's
  // waited for a parent): they get the list's now and follow their paths in this frame.
  for (ComponentBinding* binding : item->GetComponentsInChildren<ComponentBinding>(true)) {
    if (!binding->ComponentContext()) binding->SetContext(ComponentContext());
    if (!binding->Inited()) binding->InitComponent();
  }
  return item;
}

platform::SceneObject* ListComponentBinding::GetItemPrefab() {
  // Skips references whose object has been destroyed meanwhile; the item returned earliest is
  // reused first.
  while (!inactivePool.empty()) {
    platform::SceneObject* pooled = inactivePool.front().Get();
    inactivePool.pop_front();
    if (pooled != nullptr) return pooled;
  }
  if (prefab.empty()) return nullptr;
  platform::Engine& engine = platform::Engine::Current();
  platform::SceneObject* item = engine.templates.Instantiate(engine.GetScene(), prefab, nullptr);
  if (item != nullptr) ++builtCount;
  return item;
}

void ListComponentBinding::ReturnItemPrefab(platform::SceneObject& item) {
  item.SetActive(false);
  inactivePool.push_back(item.Ref());
}

std::vector<platform::SceneObject*> ListComponentBinding::GetCurrentListItems() const {
  std::vector<platform::SceneObject*> out;
  out.reserve(listItems.size());
  for (const platform::ObjectRef& ref : listItems) {
    if (platform::SceneObject* item = ref.Get()) out.push_back(item);
  }
  return out;
}

void ListComponentBinding::OnDestroy() {
  // The items live as scene roots while pooled; they go with the list.
  platform::Scene& scene = Object().GetScene();
  for (const platform::ObjectRef& ref : inactivePool) scene.Destroy(ref);
  inactivePool.clear();
  TypedComponentBinding::OnDestroy();
}
