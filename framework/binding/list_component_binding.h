#pragma once
// ListComponentBinding: a text value "a.0,a.1,a.2" becomes one item per entry under
// `scrollContent`, each item a copy of the `prefab` template whose root path is its entry, so the
// item's bindings show the values under that path.
//
// Rules:
// - Only a value that differs from the last one rebuilds (a text compare; the first value always
//   does, the empty one too): the current items go back to the pool, then one item per entry is
//   taken from the pool or, when the pool is empty, built from the template. Items are never
//   destroyed by the list, so a list rebuilt again and again builds items only when it grows past
//   its largest size so far.
// - Entries are used as they are (no trimming); an entry naming no data gives an item showing
//   nothing. The empty value leaves the list empty.
// - After a rebuild the content's layout is redone at once and every item shown;
//   OnListItemsCreatedEvent is raised at the end of the frame (not for the empty value, which
//   creates nothing), OnListItemsDestroyedEvent at each clear.
// - An item's bindings follow its new path in the same frame it is placed.
//
// Template form:
//   { "type": "ListComponentBinding", "path": "shop.items", "prefab": "Prefabs/UI/shop_item",
//     "content": "Viewport/Content" }
// ("content" is a path from the template root, "" the root; without it, the content of the
// object's ScrollRect, else the object itself. "prefab" is a template path whose root carries a
// ListItemComponentBinding.)

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/binding_template.h"
#include "framework/binding/list_item_component_binding.h"
#include "framework/binding/typed_component_binding.h"
#include "framework/common/multicast_event.h"

class ListComponentBinding : public TypedComponentBinding<platform::SceneObject, std::string> {
 public:
  static constexpr std::string_view TypeName = "ListComponentBinding";
  static void LoadMembers(const nlohmann::json& data, ListComponentBinding& binding, platform::TemplateContext& ctx) {
    binding.prefab = data.value("prefab", std::string());
    binding_template::ResolveRef(data, "content", ctx, binding.scrollContent);
  }

  std::string prefab;
  platform::ObjectRef scrollContent;
  // Lays the content's children out after a rebuild; by default the content's
  // VerticalLayoutGroup, when it has one.
  std::function<void(platform::SceneObject& content)> layoutContent;

  MulticastEvent<> OnListItemsCreatedEvent;
  MulticastEvent<> OnListItemsDestroyedEvent;

  void ClearListObjects();
  void CreateListObjects(const std::string& newValue);
  // A pooled item (shown), else a new copy of the template; null when the template is missing.
  platform::SceneObject* GetItemPrefab();
  void ReturnItemPrefab(platform::SceneObject& item);

  std::vector<platform::SceneObject*> GetCurrentListItems() const;
  template <class T>
  std::vector<T*> GetCurrentListItems() const {
    std::vector<T*> out;
    for (platform::SceneObject* item : GetCurrentListItems()) {
      if (T* typed = item->GetComponent<T>()) out.push_back(typed);
    }
    return out;
  }
  std::size_t PoolSize() const { return inactivePool.size(); }
  // Items ever built from the template.
  std::size_t BuiltCount() const { return builtCount; }

  void OnDestroy() override;

 protected:
  void OnValueChanged(const std::string& newValue) override;

 private:
  platform::SceneObject* PlaceItem(const std::string& entry, platform::SceneObject& content);

  std::vector<platform::ObjectRef> listItems;
  std::deque<platform::ObjectRef> inactivePool;
  std::optional<std::string> oldValue;
  std::size_t builtCount = 0;
};
