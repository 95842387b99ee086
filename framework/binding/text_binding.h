#pragma once
// TextBinding: shows a value as the text of its Text widget (numbers and flags as their text).
//
// Template form: { "type": "TextBinding", "path": "player.level_text" }

#include <string>
#include <string_view>

#include "framework/binding/typed_component_binding.h"
#include "platform/ui/text.h"

class TextBinding : public TypedComponentBinding<platform::Text, std::string> {
 public:
  static constexpr std::string_view TypeName = "TextBinding";

 protected:
  void OnValueChanged(const std::string& value) override {
    if (component != nullptr) component->text = value;
  }
};
