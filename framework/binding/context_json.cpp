/*
 * Turns a context's node tree into one flat JSON object, walking it depth first from the root's
 * children. DataValueToJson picks the JSON form by the value's kind, and FloatToJson takes the
 * single-precision numbers.
 */
#include "framework/binding/context_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

nlohmann::json FloatToJson(float f) {
  if (!std::isfinite(f)) return nullptr;
  // Through the float's shortest decimal, so the dump shows 0.1 and not 0.100000001490116.
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), f);
  // The plain widening is the fallback, used when the float cannot be printed.
  double d = f;
  if (ec == std::errc()) std::from_chars(buffer.data(), end, d);
  return d;
}

void AddNode(const DataNode& node, const std::string& path, nlohmann::json& out) {
  if (!node.GetValue().IsNull()) out[path] = DataValueToJson(node.GetValue());
  for (const auto& child : node.Children()) {
    // Runs for a node without a value too, since nodes below it may hold one: a child "gold" of an
    // empty "player" is written as "player.gold".
    AddNode(*child, path + DataNode::pathSeparator + child->NodeId(), out);
  }
}

}  // namespace

nlohmann::json DataValueToJson(const DataValue& value) {
  using Kind = DataValue::Kind;
  switch (value.GetKind()) {
    case Kind::Null:
      return nullptr;
    case Kind::Bool:
      return *value.TryGet<bool>();
    case Kind::Int32:
      return *value.TryGet<std::int32_t>();
    case Kind::Int64:
      return *value.TryGet<std::int64_t>();
    case Kind::Float:
      return FloatToJson(*value.TryGet<float>());
    case Kind::Double: {
      const double d = *value.TryGet<double>();
      return std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(nullptr);
    }
    case Kind::String:
      return *value.TryGet<std::string>();
    case Kind::Sprite:
      return (*value.TryGet<platform::SpriteRef>())->path;
    case Kind::Color: {
      const platform::Color32 c = *value.TryGet<platform::Color32>();
      return nlohmann::json::array({c.r, c.g, c.b, c.a});
    }
    case Kind::Record:
      return value.ToDisplayText();
  }
  return nullptr;
}

nlohmann::json ContextToJson(const Context& context) {
  // Starting from an object makes an empty context come out as {} and not as null.
  nlohmann::json out = nlohmann::json::object();
  // Paths start below the root: its own id is no part of them.
  for (const auto& child : context.Root().Children()) AddNode(*child, child->NodeId(), out);
  return out;
}
