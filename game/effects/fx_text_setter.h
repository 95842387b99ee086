#pragma once
// FxTextSetter: the text of an effect ("+12" over a merge), set by the code that requests it so the
// caller needs no knowledge of where in the effect the text sits.
//
// Template form (registered as "FxTextSetter"; "text" is the path of the object with the
// TextRenderer, from the template root):
//
//   { "type": "FxTextSetter", "text": "Text" }

#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace platform {
class TemplateLibrary;
class TextRenderer;
}  // namespace platform

class FxTextSetter : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "FxTextSetter";

  static void Register(platform::TemplateLibrary& templates);

  platform::ComponentRef<platform::TextRenderer> text;

  // Does nothing when the text is gone.
  void SetText(std::string fxText);
};
