#pragma once
// ListItemComponentBinding: the root binding of a list item. It shows nothing itself; it carries
// the item's context to the bindings of the item and is what richer items (a shop entry) derive
// from. Its path is usually empty, so it follows the item's root path.
//
// Template form: { "type": "ListItemComponentBinding", "path": "" }

#include <string>
#include <string_view>

#include "framework/binding/typed_component_binding.h"

class ListItemComponentBinding : public TypedComponentBinding<platform::SceneObject, std::string> {
 public:
  static constexpr std::string_view TypeName = "ListItemComponentBinding";

 protected:
  void OnValueChanged(const std::string&) override {}
};
