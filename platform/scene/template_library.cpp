/*
 * Builds scene objects from JSON templates. Instantiate fetches a parsed description from the
 * cache, InstantiateJson opens a scene build around it, and BuildNode recurses through the nodes,
 * creating each object and handing its component entries to the loaders registered by type name.
 * Each template, nested ones included, gets its own TemplateContext, which collects the object
 * lookups that must wait until that template's tree is complete. Malformed values surface as json
 * exceptions, which InstantiateJson logs and turns into a null result.
 */
#include "platform/scene/template_library.h"

#include "platform/core/log.h"
#include "platform/scene/animator.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"

namespace platform {

using nlohmann::json;

Vector2 JsonVector2(const json& data, std::string_view key, Vector2 fallback) {
  auto it = data.find(key);
  // A missing key or a wrong shape gives the fallback, but an element that is not a number makes
  // get throw, which ends the whole instantiation.
  if (it == data.end() || !it->is_array() || it->size() < 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Vector3 JsonVector3(const json& data, std::string_view key, Vector3 fallback) {
  auto it = data.find(key);
  if (it == data.end()) return fallback;
  // A single number fills all three axes, so "scale": 2 means (2, 2, 2).
  if (it->is_number()) {
    float v = it->get<float>();
    return {v, v, v};
  }
  if (!it->is_array() || it->size() < 2) return fallback;
  // Two elements leave z to the fallback: [3, 4] read as a scale, with a fallback of one, gives
  // (3, 4, 1).
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : fallback.z};
}

Color JsonColor(const json& data, std::string_view key, Color fallback) {
  auto it = data.find(key);
  if (it == data.end()) return fallback;
  if (it->is_string()) {
    auto c = ParseHtmlColor(it->get<std::string>());
    // Text that does not parse as a color gives the fallback without a log line.
    return c ? c->ToColor() : fallback;
  }
  if (!it->is_array() || it->size() < 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
          it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}

SpriteRef TemplateContext::LoadSprite(std::string_view path) { return library_.Sprites().Load(path); }

void TemplateContext::ResolveObject(std::string path, std::function<void(SceneObject*)> fix) {
  // The lookup is queued because the target may be a node that is not built yet. The path starts
  // at the template's root, and fix is called with null when nothing is there, so it must accept
  // null. The step captures this context, so it must run while the context lives.
  afterBuild_.push_back([this, path = std::move(path), fix = std::move(fix)] {
    SceneObject* target = root_.FindByPath(path);
    if (!target) LogError(fmt::format("TEMPLATE: '{}' has no object at '{}'", templatePath_, path));
    fix(target);
  });
}

namespace {
template <class T>
T& Emplace(std::unique_ptr<Component>& slot) {
  auto c = std::make_unique<T>();
  T& ref = *c;
  // The slot takes ownership as a Component, while the returned reference keeps the concrete type
  // so a loader can fill its fields. Moving the pointer does not move the object.
  slot = std::move(c);
  return ref;
}
}  // namespace

TemplateLibrary::TemplateLibrary(const Resources& resources, SpriteLibrary& sprites)
    : resources_(resources), sprites_(sprites) {
  Register("SpriteRenderer", [](const json& d, SceneObject&, TemplateContext& ctx) {
    std::unique_ptr<Component> out;
    auto& s = Emplace<SpriteRenderer>(out);
    if (d.contains("sprite")) s.sprite = ctx.LoadSprite(d["sprite"].get<std::string>());
    s.sortingOrder = d.value("order", 0);
    s.color = JsonColor(d, "color", Color::White());
    // Set only when the key is present: an unset drawSize makes the renderer use the sprite's own
    // size.
    if (d.contains("size")) s.drawSize = JsonVector2(d, "size", {});
    s.flipX = d.value("flipX", false);
    // The component has no object yet, so this only records the flag and no hook runs.
    s.SetEnabled(d.value("enabled", true));
    return out;
  });
  Register("TextRenderer", [](const json& d, SceneObject&, TemplateContext&) {
    std::unique_ptr<Component> out;
    auto& t = Emplace<TextRenderer>(out);
    t.text = d.value("text", std::string());
    t.color = JsonColor(d, "color", Color::White());
    t.fontSize = d.value("fontSize", 0.5f);
    t.sortingOrder = d.value("order", 0);
    t.bold = d.value("bold", false);
    std::string align = d.value("align", std::string("center"));
    // Any value other than "left" or "right" is centered.
    t.align = align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Center;
    return out;
  });
  Register("Camera", [](const json& d, SceneObject& object, TemplateContext&) {
    std::unique_ptr<Component> out;
    auto& c = Emplace<Camera>(out);
    c.orthographicSize = d.value("size", 5.0f);
    c.depth = d.value("depth", 0.0f);
    // "layers": only these layers; "exceptLayers": every layer but these (names, as objects use).
    LayerTable& layers = object.GetScene().Layers();
    auto maskOf = [&layers](const json& names) {
      std::uint32_t mask = 0;
      for (const auto& name : names) {
        // Each name sets the bit of its layer: layers 0 and 3 give 1 + 8 = 9. Entries that are not
        // strings are skipped.
        if (name.is_string()) mask |= 1u << layers.NameToLayer(name.get<std::string>());
      }
      return mask;
    };
    if (auto it = d.find("layers"); it != d.end() && it->is_array()) c.cullingMask = maskOf(*it);
    // Read after "layers", so this mask wins when both are given. Inverting 9 leaves every bit set
    // except 0 and 3.
    if (auto it = d.find("exceptLayers"); it != d.end() && it->is_array()) c.cullingMask = ~maskOf(*it);
    if (d.contains("clearColor")) c.clearColor = JsonColor(d, "clearColor", Color::Black());
    return out;
  });
  Register("BoxCollider", [](const json& d, SceneObject&, TemplateContext&) {
    std::unique_ptr<Component> out;
    auto& c = Emplace<BoxCollider>(out);
    c.size = JsonVector2(d, "size", {1, 1});
    c.offset = JsonVector2(d, "offset", {});
    return out;
  });
  Register("ParticleEffect", [](const json& d, SceneObject&, TemplateContext& ctx) {
    std::unique_ptr<Component> out;
    auto& p = Emplace<ParticleEffect>(out);
    if (d.contains("sprite")) p.sprite = ctx.LoadSprite(d["sprite"].get<std::string>());
    p.sortingOrder = d.value("order", 0);
    p.playOnAwake = d.value("playOnAwake", true);
    p.radius = d.value("radius", 0.5f);
    p.count = d.value("count", 6);
    return out;
  });
  Register("Animator", [](const json& d, SceneObject&, TemplateContext&) {
    std::unique_ptr<Component> out;
    auto& a = Emplace<Animator>(out);
    a.defaultClip = d.value("default", std::string());
    if (auto it = d.find("clips"); it != d.end() && it->is_object()) {
      for (const auto& [name, clipJson] : it->items()) {
        AnimationClip clip;
        clip.loop = clipJson.value("loop", false);
        for (const auto& k : clipJson.value("keys", json::array())) {
          AnimationKey key;
          // A key that leaves out a field gets the neutral value: no offset, scale 1, no rotation.
          // Keys stay in the order written; nothing here sorts them by time.
          key.time = k.value("t", 0.0f);
          key.offset = JsonVector2(k, "offset", {});
          key.scale = k.value("scale", 1.0f);
          key.rotation = k.value("rotation", 0.0f);
          clip.keys.push_back(key);
        }
        a.clips.emplace(name, std::move(clip));
      }
    }
    return out;
  });
}

void TemplateLibrary::Register(std::string typeName, ComponentLoader loader) {
  // Registering a name again replaces the earlier loader, the built-in ones included.
  loaders_[std::move(typeName)] = std::move(loader);
}

bool TemplateLibrary::IsRegistered(std::string_view typeName) const { return loaders_.find(typeName) != loaders_.end(); }

const json* TemplateLibrary::LoadDescription(std::string_view path) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
  std::unique_ptr<json> parsed;
  auto text = resources_.LoadText(path);
  if (!text) {
    LogError(fmt::format("TEMPLATE: '{}' not found under {}", path, resources_.Root().string()));
  } else {
    try {
      parsed = std::make_unique<json>(json::parse(*text));
    } catch (const json::parse_error& e) {
      LogError(fmt::format("TEMPLATE: cannot read '{}': {}", path, e.what()));
    }
  }
  const json* result = parsed.get();
  // A failed load is stored as null, so each bad path is read and logged once. The raw pointer is
  // taken before the move and stays valid as the cache grows, because the json itself lives on the
  // heap.
  cache_.emplace(std::string(path), std::move(parsed));
  return result;
}

bool TemplateLibrary::Has(std::string_view path) { return LoadDescription(path) != nullptr; }

SceneObject* TemplateLibrary::Instantiate(Scene& scene, std::string_view path, SceneObject* parent) {
  const json* description = LoadDescription(path);
  if (!description) return nullptr;
  return InstantiateJson(scene, *description, parent, path);
}

SceneObject* TemplateLibrary::InstantiateJson(Scene& scene, const json& description, SceneObject* parent,
                                              std::string_view sourceName) {
  // Holding the build open delays Awake until the whole tree and its queued lookups are done. The
  // catch keeps json errors from leaving the function, so EndBuild still closes the build after
  // them.
  scene.BeginBuild();
  SceneObject* root = nullptr;
  try {
    root = BuildNode(scene, description, parent, nullptr, 0, sourceName);
    if (root) root->sourceTemplate_ = std::string(sourceName);
  } catch (const json::exception& e) {
    LogError(fmt::format("TEMPLATE: '{}' is malformed: {}", sourceName, e.what()));
    if (root) scene.Destroy(root);
    root = nullptr;
  }
  scene.EndBuild();
  return root;
}

SceneObject* TemplateLibrary::BuildNode(Scene& scene, const json& node, SceneObject* parent, TemplateContext* ctx,
                                        int depth, std::string_view sourceName) {
  // The depth grows by one for each child level as well as each nested template, so both share the
  // limit: the outermost node is 0, and one at 33 is refused along with its subtree.
  if (depth > 32) {
    LogError("TEMPLATE: templates nest more than 32 deep (a template that contains itself?)");
    return nullptr;
  }
  // A node naming another template builds that template in its place, with this node's overrides.
  if (auto ref = node.find("template"); ref != node.end()) {
    std::string path = ref->get<std::string>();
    const json* nested = LoadDescription(path);
    if (!nested) return nullptr;
    // The null context makes the nested template create its own, so its lookup paths start at its
    // own root rather than at the outer template's.
    SceneObject* obj = BuildNode(scene, *nested, parent, nullptr, depth + 1, path);
    if (!obj) return nullptr;
    obj->sourceTemplate_ = path;
    // Only the keys read here override the nested template; one left out keeps the template's
    // value. Tag, layer, rotation, components and children on the referring node are not read.
    if (node.contains("name")) obj->SetName(node["name"].get<std::string>());
    if (node.contains("position")) obj->SetLocalPosition(JsonVector3(node, "position", {}));
    if (node.contains("scale")) obj->SetLocalScale(JsonVector3(node, "scale", Vector3::One()));
    if (node.contains("active")) obj->SetActive(node["active"].get<bool>());
    return obj;
  }

  SceneObject& obj = scene.CreateObject(node.value("name", std::string("object")), parent);
  std::unique_ptr<TemplateContext> ownContext;
  // Without a context from the caller, this node is a template's root and owns the context that
  // its descendants share.
  if (!ctx) {
    ownContext = std::make_unique<TemplateContext>(*this, obj);
    ownContext->templatePath_ = std::string(sourceName);
    ctx = ownContext.get();
  }
  obj.SetTag(node.value("tag", std::string()));
  obj.SetLayer(scene.Layers().NameToLayer(node.value("layer", std::string("Default"))));
  obj.SetLocalPosition(JsonVector3(node, "position", {}));
  obj.SetLocalScale(JsonVector3(node, "scale", Vector3::One()));
  if (node.contains("rotation")) obj.SetLocalRotation(Quaternion::AngleAxis(node["rotation"].get<float>(), Vector3::Forward()));
  // Activity is set before components are attached, so OnEnable reaches only active objects.
  obj.SetActive(node.value("active", true));

  for (const auto& c : node.value("components", json::array())) {
    std::string type = c.value("type", std::string());
    auto it = loaders_.find(type);
    // An unknown type costs only that component; the object and its other components are still
    // built.
    if (it == loaders_.end()) {
      LogError(fmt::format("TEMPLATE: unknown component type '{}' on '{}'", type, obj.Name()));
      continue;
    }
    // The loader fills the component before it is attached, and may return null to add nothing.
    // With the build open, attaching does not run Awake yet.
    if (auto component = it->second(c, obj, *ctx)) obj.AddComponent(std::move(component));
  }
  for (const auto& child : node.value("children", json::array())) {
    // The result is ignored on purpose of the walk: a child that gives null is left out while its
    // siblings are still built.
    BuildNode(scene, child, &obj, ctx, depth + 1, sourceName);
  }
  if (ownContext) {
    // Runs only at the template's root, after the recursion above, so a component can refer to an
    // object described later than itself. It also comes before EndBuild, so the references are
    // filled in by the time Awake runs.
    for (auto& step : ownContext->afterBuild_) step();
  }
  return &obj;
}

}  // namespace platform

