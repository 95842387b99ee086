#pragma once
// RichTextBinding: shows a value through `formatString` on its Text widget, by the rules of
// ComputeRichTextDisplay: an empty value switches the text off, a format that fills to a
// reference shows the text at that context path (hiding `container` while it is empty), a format
// of "1" shows the raw value. The text may carry "<color=#RRGGBB>" tags. A container that holds
// the binding itself stops the binding while hidden, so it only shows again when something else
// shows it; put the binding beside the container to have it come back with its text.
//
// Template form: { "type": "RichTextBinding", "path": "...", "format": "{0}", "container": "Badge" }

#include <string>
#include <string_view>

#include "framework/binding/binding_template.h"
#include "framework/binding/typed_component_binding.h"
#include "platform/ui/text.h"

class RichTextBinding : public TypedComponentBinding<platform::Text, std::string> {
 public:
  static constexpr std::string_view TypeName = "RichTextBinding";
  static void LoadMembers(const nlohmann::json& data, RichTextBinding& binding, platform::TemplateContext& ctx) {
    binding.formatString = data.value("format", binding.formatString);
    binding_template::ResolveRef(data, "container", ctx, binding.container);
  }

  std::string formatString = "{0}";
  platform::ObjectRef container;

 protected:
  using TypedComponentBinding::LoadResource;
  // A reference names a text of the context, not a file.
  DataValue LoadResource(std::string_view contextPath) override;
  void OnValueChanged(const std::string& value) override;
};
