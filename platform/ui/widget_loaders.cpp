/*
 * Registers one factory per component name; each builds its component from JSON and returns it for
 * the caller to attach. Plain values are read at once, and a missing key leaves a default. Links
 * to other objects go into callbacks handed to the TemplateContext, since those objects may not
 * exist yet. The callbacks capture the component by reference, which holds because passing on the
 * unique_ptr moves ownership and not the component.
 */
#include "platform/ui/widget_loaders.h"

#include <array>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/template_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/ui/width_fitter.h"

namespace platform {

using nlohmann::json;

namespace {

// The slot takes ownership and the returned reference stays valid, so a loader can go on filling
// in fields. The "enabled" key is handled here for all the loaders.
template <class T>
T& Emplace(std::unique_ptr<Component>& slot, const json& d) {
  auto c = std::make_unique<T>();
  T& ref = *c;
  c->SetEnabled(d.value("enabled", true));
  slot = std::move(c);
  return ref;
}

// Names in templates are camelCase words ("middleCenter", "radial360"); an unknown one logs and
// keeps the default so a typo shows in the log rather than as a silently wrong widget.
template <class E, std::size_t N>
E JsonEnum(const json& d, std::string_view key, const char* const (&names)[N], E fallback, TemplateContext& ctx) {
  auto it = d.find(key);
  // A missing key or a value that is not a string falls back without a log line; only an unknown
  // word is logged.
  if (it == d.end() || !it->is_string()) return fallback;
  const std::string& s = it->get_ref<const std::string&>();
  // The index in the table becomes the enum's value, so a table must list its words in the enum's
  // order: "right" at index 2 gives HorizontalAlignment::Right.
  for (std::size_t i = 0; i < N; ++i) {
    if (s == names[i]) return static_cast<E>(i);
  }
  LogError(fmt::format("TEMPLATE: '{}' has an unknown {} '{}'", ctx.TemplatePath(), key, s));
  return fallback;
}

// A path below the component's own object ("" is the object itself), resolved once the tree exists.
void ResolveBelow(SceneObject& object, TemplateContext& ctx, const json& d, std::string_view key,
                  std::function<void(SceneObject*)> fix) {
  auto it = d.find(key);
  // Without the key the callback is never queued and the field keeps its default, unlike an empty
  // path, which picks the object itself.
  if (it == d.end() || !it->is_string()) return;
  std::string path = it->get<std::string>();
  SceneObject* self = &object;
  std::string templatePath = ctx.TemplatePath();
  // Runs after the loader has returned, so both paths are copied into the callback instead of
  // referring to the JSON or the context.
  ctx.AfterBuild([self, path, templatePath, fix = std::move(fix)] {
    SceneObject* target = path.empty() ? self : self->FindByPath(path);
    if (!target) LogError(fmt::format("TEMPLATE: '{}' has no object at '{}' below '{}'", templatePath, path, self->Name()));
    // Called even when nothing was found, so a fix function must accept null.
    fix(target);
  });
}

// Four edge sizes: one number for all of them, or four in the order the key documents.
std::optional<std::array<float, 4>> JsonFour(const json& d, std::string_view key) {
  auto it = d.find(key);
  if (it == d.end()) return std::nullopt;
  if (it->is_number()) {
    float v = it->get<float>();
    return std::array<float, 4>{v, v, v, v};
  }
  // A list of any other length counts as absent, and the caller keeps its default.
  if (!it->is_array() || it->size() != 4) return std::nullopt;
  return std::array<float, 4>{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

SelectableColors JsonColors(const json& d) {
  SelectableColors c;
  c.normal = JsonColor(d, "normalColor", c.normal);
  c.pressed = JsonColor(d, "pressedColor", c.pressed);
  c.disabled = JsonColor(d, "disabledColor", c.disabled);
  return c;
}

void LoadSelectable(Selectable& s, const json& d, SceneObject& object, TemplateContext& ctx) {
  s.colors = JsonColors(d);
  // The tint needs the object, which the component joins after its loader returns.
  bool interactable = d.value("interactable", true);
  ctx.AfterBuild([&s, interactable] { s.SetInteractable(interactable); });
  ResolveBelow(object, ctx, d, "target", [&s](SceneObject* o) {
    // An unresolved path leaves targetGraphic as it was.
    if (o) s.targetGraphic = ComponentRef<Graphic>(o->GetComponent<Graphic>());
  });
}

constexpr const char* kTextAnchors[] = {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                                        "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
constexpr const char* kImageTypes[] = {"simple", "sliced", "filled"};
constexpr const char* kFillMethods[] = {"horizontal", "vertical", "radial360"};
constexpr const char* kFontStyles[] = {"regular", "bold"};
constexpr const char* kAlignments[] = {"left", "center", "right"};

}  // namespace

// A loader runs before its component belongs to an object, so it must work from the object
// parameter and not from the component's own Object().
void RegisterWidgetLoaders(TemplateLibrary& templates) {
  templates.Register("Canvas", [](const json& d, SceneObject&, TemplateContext&) {
    std::unique_ptr<Component> out;
    Emplace<Canvas>(out, d).sortOrder = d.value("sortOrder", 0);
    return out;
  });
  // UISystem::Layout looks for this component on the object that holds the Canvas, and uses a
  // factor of 1 when it is absent or disabled.
  templates.Register("CanvasScaler", [](const json& d, SceneObject&, TemplateContext&) {
    std::unique_ptr<Component> out;
    auto& s = Emplace<CanvasScaler>(out, d);
    s.referenceResolution = JsonVector2(d, "referenceResolution", s.referenceResolution);
    s.match = d.value("match", s.match);
    return out;
  });
  templates.Register("RectTransform", [](const json& d, SceneObject&, TemplateContext&) {
    std::unique_ptr<Component> out;
    auto& r = Emplace<RectTransform>(out, d);
    // The order lets the more specific keys win: stretch is a starting point, anchor comes next,
    // then anchorMin and anchorMax. Each read falls back to what the earlier steps left, so a
    // template can override just one corner.
    if (d.value("stretch", false)) r.SetStretch();
    if (d.contains("anchor")) r.SetAnchor(JsonVector2(d, "anchor", r.anchorMin));
    r.anchorMin = JsonVector2(d, "anchorMin", r.anchorMin);
    r.anchorMax = JsonVector2(d, "anchorMax", r.anchorMax);
    r.pivot = JsonVector2(d, "pivot", r.pivot);
    r.anchoredPosition = JsonVector2(d, "position", r.anchoredPosition);
    r.sizeDelta = JsonVector2(d, "size", r.sizeDelta);
    return out;
  });
  templates.Register("Image", [](const json& d, SceneObject&, TemplateContext& ctx) {
    std::unique_ptr<Component> out;
    auto& i = Emplace<Image>(out, d);
    if (auto it = d.find("sprite"); it != d.end() && it->is_string()) i.sprite = ctx.LoadSprite(it->get<std::string>());
    i.color = JsonColor(d, "color", i.color);
    i.raycastTarget = d.value("raycastTarget", true);
    i.type = JsonEnum(d, "imageType", kImageTypes, ImageType::Simple, ctx);
    if (auto b = JsonFour(d, "border")) i.border = {(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
    i.fillMethod = JsonEnum(d, "fillMethod", kFillMethods, FillMethod::Horizontal, ctx);
    i.fillOrigin = d.value("fillOrigin", 0);
    i.fillClockwise = d.value("fillClockwise", true);
    i.SetFillAmount(d.value("fillAmount", 1.0f));
    i.preserveAspect = d.value("preserveAspect", false);
    return out;
  });
  templates.Register("Text", [](const json& d, SceneObject&, TemplateContext& ctx) {
    std::unique_ptr<Component> out;
    auto& t = Emplace<Text>(out, d);
    t.text = d.value("text", std::string());
    t.color = JsonColor(d, "color", t.color);
    // Text lets the pointer through unless told otherwise, while Image catches it, so a label
    // drawn over a button leaves the hit to the button's image.
    t.raycastTarget = d.value("raycastTarget", false);
    t.fontStyle = JsonEnum(d, "font", kFontStyles, FontStyle::Regular, ctx);
    // Fallbacks read from the new object keep the class's own defaults, so these need no second
    // copy here.
    t.fontSize = d.value("fontSize", t.fontSize);
    t.alignment = JsonEnum(d, "alignment", kTextAnchors, TextAnchor::MiddleCenter, ctx);
    t.wrap = d.value("wrap", t.wrap);
    t.bestFit = d.value("bestFit", t.bestFit);
    t.minSize = d.value("minSize", t.minSize);
    t.richText = d.value("richText", t.richText);
    t.lineSpacing = d.value("lineSpacing", t.lineSpacing);
    t.outline = d.value("outline", t.outline);
    t.outlineColor = JsonColor(d, "outlineColor", t.outlineColor);
    t.outlineWidth = d.value("outlineWidth", t.outlineWidth);
    return out;
  });
  templates.Register("Button", [](const json& d, SceneObject& object, TemplateContext& ctx) {
    std::unique_ptr<Component> out;
    LoadSelectable(Emplace<Button>(out, d), d, object, ctx);
    return out;
  });
  templates.Register("Toggle", [](const json& d, SceneObject& object, TemplateContext& ctx) {
    std::unique_ptr<Component> out;
    auto& t = Emplace<Toggle>(out, d);
    LoadSelectable(t, d, object, ctx);
    ResolveBelow(object, ctx, d, "graphic", [&t](SceneObject* o) {
      // A path that leads nowhere clears the reference, and ShowState then skips that picture.
      t.graphic = o ? o->Ref() : ObjectRef{};
    });
    ResolveBelow(object, ctx, d, "offGraphic", [&t](SceneObject* o) {
      t.offGraphic = o ? o->Ref() : ObjectRef{};
    });
    // A named group rules out the parent's: if the name finds no ToggleGroup, the toggle stays
    // without a group.
    if (auto it = d.find("group"); it != d.end() && it->is_string()) {
      ctx.ResolveObject(it->get<std::string>(), [&t](SceneObject* o) {
        if (ToggleGroup* g = o ? o->GetComponent<ToggleGroup>() : nullptr) t.SetGroup(g);
      });
    } else {
      // Tabs under an object with a ToggleGroup join it without naming it.
      SceneObject* self = &object;
      ctx.AfterBuild([&t, self] {
        // Only the direct parent is searched, so a toggle nested one level deeper has to name its
        // group.
        if (SceneObject* parent = self->Parent()) {
          if (ToggleGroup* g = parent->GetComponent<ToggleGroup>()) t.SetGroup(g);
        }
      });
    }
    // Set last, once its graphics and its group are known, so both show the state.
    bool isOn = d.value("isOn", false);
    // Needed for false as well: the value does not change, but SetIsOn still calls ShowState,
    // which hides graphic and shows offGraphic. If two toggles of a group both ask to be on, the
    // one whose callback runs later stays on, because NotifyToggleOn switches the other off.
    ctx.AfterBuild([&t, isOn] { t.SetIsOn(isOn, false); });
    return out;
  });
  templates.Register("ToggleGroup", [](const json& d, SceneObject&, TemplateContext&) {
    std::unique_ptr<Component> out;
    Emplace<ToggleGroup>(out, d).allowSwitchOff = d.value("allowSwitchOff", false);
    return out;
  });
  templates.Register("ScrollRect", [](const json& d, SceneObject& object, TemplateContext& ctx) {
    std::unique_ptr<Component> out;
    auto& s = Emplace<ScrollRect>(out, d);
    s.vertical = d.value("vertical", true);
    s.horizontal = d.value("horizontal", false);
    s.inertia = d.value("inertia", true);
    s.decelerationRate = d.value("decelerationRate", s.decelerationRate);
    s.clip = d.value("clip", true);
    ResolveBelow(object, ctx, d, "content", [&s](SceneObject* o) { s.content = o ? o->Ref() : ObjectRef{}; });
    return out;
  });
  templates.Register("VerticalLayoutGroup", [](const json& d, SceneObject&, TemplateContext& ctx) {
    std::unique_ptr<Component> out;
    auto& g = Emplace<VerticalLayoutGroup>(out, d);
    g.spacing = d.value("spacing", 0.0f);
    // Four numbers follow the field order of LayoutPadding, which is left, right, top, bottom:
    // [10, 10, 20, 5] leaves 20 above and 5 below.
    if (auto p = JsonFour(d, "padding")) g.padding = {(*p)[0], (*p)[1], (*p)[2], (*p)[3]};
    // Matters only when controlChildWidth is false; LayoutNow ignores it for stretched children.
    g.childAlignment = JsonEnum(d, "childAlignment", kAlignments, HorizontalAlignment::Center, ctx);
    g.controlChildWidth = d.value("controlChildWidth", true);
    g.fitHeight = d.value("fitHeight", true);
    return out;
  });
  templates.Register("Slider", [](const json& d, SceneObject& object, TemplateContext& ctx) {
    std::unique_ptr<Component> out;
    auto& s = Emplace<Slider>(out, d);
    // The range goes first so that SetValue already finds the final limits in place.
    s.SetRange(d.value("minValue", 0.0f), d.value("maxValue", 1.0f));
    s.SetValue(d.value("value", 0.0f), false);
    ResolveBelow(object, ctx, d, "fill", [&s](SceneObject* o) {
      s.fill = o ? o->Ref() : ObjectRef{};
      // The earlier SetValue ran before fill was known; setting the same value again lets the
      // slider apply it to the fill object.
      s.SetValue(s.Value(), false);
    });
    return out;
  });
  templates.Register("CanvasGroup", [](const json& d, SceneObject&, TemplateContext&) {
    std::unique_ptr<Component> out;
    auto& g = Emplace<CanvasGroup>(out, d);
    // These defaults are neutral: in UISystem::Visit an opacity of 1 and two true flags pass on
    // what the parents set.
    g.alpha = d.value("alpha", 1.0f);
    g.interactable = d.value("interactable", true);
    g.blocksRaycasts = d.value("blocksRaycasts", true);
    return out;
  });
  templates.Register("WidthFitter", [](const json& d, SceneObject&, TemplateContext&) {
    std::unique_ptr<Component> out;
    Emplace<WidthFitter>(out, d).referenceWidth = d.value("referenceWidth", 1080.0f);
    return out;
  });
}

}  // namespace platform
