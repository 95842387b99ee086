/*
 * Builds a shop row from its template and connects the row's widgets to the shop. Register fills
 * the object references from the template data, and Start later hooks the two buttons to the row's
 * events, so a press reaches whoever subscribed, with the row itself as argument. The row stores
 * no building: BuildingId reads it from the data context on each call, so it follows whatever is
 * published at the row's path.
 */
#include "game/shop/shop_item_controller.h"

#include "framework/binding/binding_template.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

void ShopItemController::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName), [](const nlohmann::json& data, platform::SceneObject&,
                                               platform::TemplateContext& ctx) {
    auto item = std::make_unique<ShopItemController>();
    item->path = data.value("path", std::string());
    using binding_template::ResolveRef;
    ResolveRef(data, "costText", ctx, item->costText);
    ResolveRef(data, "buyButton", ctx, item->buyButton);
    ResolveRef(data, "rewardedButton", ctx, item->rewardedButton);
    ResolveRef(data, "coin", ctx, item->coin);
    ResolveRef(data, "money", ctx, item->money);
    ResolveRef(data, "newImage", ctx, item->NewImage);
    ResolveRef(data, "buildingImage", ctx, item->buildingImage);
    return std::unique_ptr<platform::Component>(std::move(item));
  });
}

void ShopItemController::Start() {
  ListItemComponentBinding::Start();
  // The base Start runs on every call, but a second set of listeners would raise each event twice
  // per press.
  if (listening) return;
  listening = true;
  if (platform::SceneObject* object = buyButton.Get()) {
    if (auto* button = object->GetComponent<platform::Button>()) button->onClick.AddListener([this] { OnClickedBuy(); });
  }
  if (platform::SceneObject* object = rewardedButton.Get()) {
    if (auto* button = object->GetComponent<platform::Button>()) {
      button->onClick.AddListener([this] { OnClickedRewarded(); });
    }
  }
}

std::string ShopItemController::BuildingId() const {
  const std::shared_ptr<Context>& found = ComponentContext();
  // Without a path the lookup key would be just ".id", which belongs to no row.
  if (!found || ContextPath().empty()) return {};
  const DataValue value = found->GetValue(ContextPath() + ".id");
  const std::string* id = value.TryGet<std::string>();
  return id != nullptr ? *id : std::string();
}

// Exactly one icon is active: coin for the first world, money for any other value.
void ShopItemController::ShowCurrency(WorldType world) {
  if (platform::SceneObject* object = coin.Get()) object->SetActive(world == WorldType::First);
  if (platform::SceneObject* object = money.Get()) object->SetActive(world != WorldType::First);
}

void ShopItemController::ShowNewImage(bool shown) {
  if (platform::SceneObject* object = NewImage.Get()) object->SetActive(shown);
}

bool ShopItemController::NewImageShown() const {
  const platform::SceneObject* object = NewImage.Get();
  return object != nullptr && object->ActiveSelf();
}

void ShopItemController::UpdateBuildingImage(const platform::SpriteRef& sprite) {
  if (!sprite) return;
  // A row without the picture object, or whose object has no Image, is left as it is.
  platform::SceneObject* object = buildingImage.Get();
  if (auto* image = object != nullptr ? object->GetComponent<platform::Image>() : nullptr) image->sprite = sprite;
}
