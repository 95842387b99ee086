/*
 * Connects the widgets of a shop view to handlers supplied from outside. The template factory
 * fills the object references, Awake subscribes to the list, and each collection wires the rows
 * that the list produced. Tab, close and gift handlers go straight onto their widgets when bound,
 * so the references must be resolved by then. Row handlers are stored in the view and looked up at
 * click time, so they can be bound or replaced at any moment. Widgets are looked up through their
 * references on each use, and a missing one turns the call into a no-op.
 */
#include "game/shop/shop_panel_view.h"

#include "framework/binding/binding_template.h"
#include "framework/binding/list_component_binding.h"
#include "framework/ui/ui_view.h"
#include "game/grid/building_type.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"

namespace {

// Null covers both a reference without an object and an object without a T, so callers need a
// single test.
template <class T>
T* ComponentOf(const platform::ObjectRef& ref) {
  platform::SceneObject* object = ref.Get();
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Adds a listener and replaces none, so binding twice runs both handlers. With no toggle the
// handler is dropped silently.
void OnToggle(const platform::ObjectRef& ref, std::function<void(bool)> handler) {
  if (auto* toggle = ComponentOf<platform::Toggle>(ref)) toggle->onValueChanged.AddListener(std::move(handler));
}

void OnClick(const platform::ObjectRef& ref, std::function<void()> handler) {
  if (auto* button = ComponentOf<platform::Button>(ref)) button->onClick.AddListener(std::move(handler));
}

}  // namespace

void ShopPanelView::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName), [](const nlohmann::json& data, platform::SceneObject&,
                                               platform::TemplateContext& ctx) {
    // Each key matches its field's name; a new widget needs both a field and a line here.
    auto view = std::make_unique<ShopPanelView>();
    using binding_template::ResolveRef;
    ResolveRef(data, "residentialTabButton", ctx, view->residentialTabButton);
    ResolveRef(data, "servicesTabButton", ctx, view->servicesTabButton);
    ResolveRef(data, "commercialTabButton", ctx, view->commercialTabButton);
    ResolveRef(data, "closeButton", ctx, view->closeButton);
    ResolveRef(data, "mysteryBoxButton", ctx, view->mysteryBoxButton);
    ResolveRef(data, "mysteryBoxCountDownButton", ctx, view->mysteryBoxCountDownButton);
    ResolveRef(data, "shopItemRoot", ctx, view->shopItemRoot);
    ResolveRef(data, "scrollViewContent", ctx, view->scrollViewContent);
    ResolveRef(data, "shopListComponentBinding", ctx, view->shopListComponentBinding);
    return std::unique_ptr<platform::Component>(std::move(view));
  });
}

void ShopPanelView::Awake() {
  if (ListComponentBinding* list = List()) list->OnListItemsCreatedEvent.Add([this] { CollectItems(); }, this);
}

void ShopPanelView::BindResidentialButtonHandler(std::function<void(bool)> handler) {
  OnToggle(residentialTabButton, std::move(handler));
}
void ShopPanelView::BindServicesButtonHandler(std::function<void(bool)> handler) {
  OnToggle(servicesTabButton, std::move(handler));
}
void ShopPanelView::BindCommercialButtonHandler(std::function<void(bool)> handler) {
  OnToggle(commercialTabButton, std::move(handler));
}
void ShopPanelView::BindCloseButtonHandler(std::function<void()> handler) { OnClick(closeButton, std::move(handler)); }
void ShopPanelView::BindOnMysterBoxClickedHandler(std::function<void()> handler) {
  OnClick(mysteryBoxButton, std::move(handler));
}

void ShopPanelView::OnItemBuyButtonClicked(ShopItemController& item) {
  // Calling an empty std::function throws, so a click before the handler is bound has to be
  // filtered out here.
  if (onShopitemClicked) onShopitemClicked(item);
}

void ShopPanelView::OnItemRewardButtonClicked(ShopItemController& item) {
  if (onItemRewardButtonClicked) onItemRewardButtonClicked(item);
}

void ShopPanelView::CollectItems() {
  // Cleared before the lookup, so a missing root leaves an empty list and no pointers from the
  // previous collection.
  shopItems.clear();
  if (platform::SceneObject* root = shopItemRoot.Get()) shopItems = root->GetComponentsInChildren<ShopItemController>();
  for (std::size_t i = 0; i < shopItems.size(); ++i) {
    ShopItemController* item = shopItems[i];
    // Named by list position, so a script or a test can reach the n-th row by its path.
    item->Object().SetName(ItemNamePrefix + std::to_string(i));
    AttachEventHandlers(*item);
    // Uses the view's world, which starts as First; SetWorld has to run before the collection for
    // the other world's currency to show.
    item->ShowCurrency(world);
  }
  // Runs before the event, so its listeners receive rows that are already named, subscribed and
  // updated.
  UpdateShopBuildings();
  OnShopItemsLoaded(shopItems);
}

void ShopPanelView::AttachEventHandlers(ShopItemController& item) {
  // Without the removal, a pooled row collected twice would report one click as two purchases. It
  // drops whatever was added under this owner.
  item.OnClickedBuyEvent.RemoveOwner(this);
  item.OnClickedRewardEvent.RemoveOwner(this);
  item.OnClickedBuyEvent.Add([this](ShopItemController& clicked) { OnItemBuyButtonClicked(clicked); }, this);
  item.OnClickedRewardEvent.Add([this](ShopItemController& clicked) { OnItemRewardButtonClicked(clicked); }, this);
}

void ShopPanelView::UpdateShopBuildings() {
  if (updateShopBuildings) updateShopBuildings(*this);
}

void ShopPanelView::ShowGiftBoxButtons(bool readyForClaim) {
  // The two objects are checked separately, so one still switches when the other is missing.
  if (platform::SceneObject* gift = mysteryBoxButton.Get()) gift->SetActive(readyForClaim);
  if (platform::SceneObject* countdown = mysteryBoxCountDownButton.Get()) countdown->SetActive(!readyForClaim);
}

// Takes a BuildingType value as an int; a value without a tab gives null, which ShowTab ignores.
platform::Toggle* ShopPanelView::Tab(int buildingType) const {
  switch (static_cast<BuildingType>(buildingType)) {
    case BuildingType::Residential: return ComponentOf<platform::Toggle>(residentialTabButton);
    case BuildingType::Service: return ComponentOf<platform::Toggle>(servicesTabButton);
    case BuildingType::Commercial: return ComponentOf<platform::Toggle>(commercialTabButton);
    default: return nullptr;
  }
}

void ShopPanelView::ShowTab(int buildingType) {
  if (platform::Toggle* toggle = Tab(buildingType)) toggle->SetIsOn(true, false);
}

UIView* ShopPanelView::View() const { return Object().GetComponent<UIView>(); }
platform::ScrollRect* ShopPanelView::Scroller() const { return ComponentOf<platform::ScrollRect>(scrollViewContent); }
ListComponentBinding* ShopPanelView::List() const { return ComponentOf<ListComponentBinding>(shopListComponentBinding); }
