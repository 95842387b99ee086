/*
 * Builds the overlay's objects in Create, then lets the step change them through the setters while
 * Update watches presses and moves the hand. Highlights live in two places that must change
 * together: the panel's own rectangle list, which decides where presses pass, and the shared dim
 * texture, which shows the holes. Update asks the interface what a press hit, and HandlePress
 * turns the answer into notifications. Objects are held by references that are tested before use,
 * so a setter does nothing for a part that is gone.
 */
#include "game/tutorial/tutorial_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
using platform::Vector2;

constexpr float kHandSize = 170.0f;
constexpr float kTapPeriod = 0.9f;   // seconds of one tap
constexpr float kDragPeriod = 1.6f;  // seconds of one drag and its return
const platform::Color kText{0.231f, 0.165f, 0.102f, 1.0f};  // #3B2A1A

// Holds the one texture that successive panels share; it stays null until a SetHighlight makes it.
std::unique_ptr<TutorialDimTexture>& SharedDim() {
  static std::unique_ptr<TutorialDimTexture> dim;
  return dim;
}

platform::RectTransform& AddRect(platform::SceneObject& o, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
  auto& rt = o.AddComponent<platform::RectTransform>();
  rt.SetAnchor(anchor);
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

void Stretch(platform::SceneObject& o) {
  auto& rt = o.AddComponent<platform::RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
}

platform::Image& AddImage(platform::SceneObject& o, std::string_view sprite, bool sliced, float border, bool raycast) {
  auto& image = o.AddComponent<platform::Image>();
  image.sprite = platform::Engine::Current().sprites.Load(sprite);
  if (sliced) {
    image.type = platform::ImageType::Sliced;
    image.border = {border, border, border, border};
  }
  image.raycastTarget = raycast;
  return image;
}

platform::Text& AddText(platform::SceneObject& o, float size, bool bold, platform::Color colour) {
  auto& text = o.AddComponent<platform::Text>();
  text.fontSize = size;
  text.fontStyle = bold ? platform::FontStyle::Bold : platform::FontStyle::Regular;
  text.color = colour;
  text.alignment = platform::TextAnchor::MiddleCenter;
  text.bestFit = true;
  text.minSize = 34.0f;
  return text;
}

// A message card: the panel picture with a text inside its margins, 940 units wide or, on a root
// narrower than that with its margins (a phone taller than 9:18), the root's width less the margins.
platform::SceneObject& MakePopup(platform::Scene& scene, platform::SceneObject& parent, const char* name,
                                 platform::ComponentRef<platform::Text>& textOut, float rootWidth) {
  constexpr float kWidth = 940.0f, kMargin = 40.0f;
  // A root 1000 units wide gives a card of 920, while a root of 1020 or more gives the full 940. A
  // width of zero or less falls back to 940.
  const float width = rootWidth > 0.0f ? std::min(kWidth, rootWidth - 2.0f * kMargin) : kWidth;
  platform::SceneObject& card = scene.CreateObject(name, &parent);
  AddRect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, 340});
  AddImage(card, "Sprites/UI/panel", true, 64, true);
  platform::SceneObject& label = scene.CreateObject("Text", &card);
  auto& rt = label.AddComponent<platform::RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // With the anchors stretched over the card, the negative size is taken off the card's own: 940
  // by 340 leaves 830 by 260 for the text.
  rt.sizeDelta = {-110, -80};
  textOut = platform::ComponentRef<platform::Text>(&AddText(label, 46, false, kText));
  return card;
}
}  // namespace

bool TutorialDimImage::CatchesPointerAt(platform::Vector2 screenPoint) const {
  // An image not yet tied to a panel catches presses everywhere.
  return panel == nullptr || !panel->IsInsideHighlight(screenPoint);
}

TutorialDimTexture* TutorialPanel::DimTexture() { return SharedDim().get(); }

TutorialPanel& TutorialPanel::Create(platform::SceneObject& parent, platform::Vector2 rootSize, bool raycast) {
  platform::Scene& scene = parent.GetScene();
  platform::SceneObject& root = scene.CreateObject(ObjectName, &parent);
  root.AddComponent<platform::Canvas>().sortOrder = SortOrder;
  root.AddComponent<platform::CanvasScaler>();
  Stretch(root);
  auto& panel = root.AddComponent<TutorialPanel>();
  panel.rootSize = rootSize;

  platform::SceneObject& dim = scene.CreateObject("Dim", &root);
  Stretch(dim);
  auto& dimImage = dim.AddComponent<TutorialDimImage>();
  dimImage.panel = &panel;
  dimImage.color = {0, 0, 0, 0.4f};
  // When this is off the dim layer takes no presses, but Update still classifies each one.
  dimImage.raycastTarget = raycast;
  panel.dim = dim.Ref();
  panel.dimImage = platform::ComponentRef<TutorialDimImage>(&dimImage);

  panel.popup = (MakePopup(scene, root, "Popup", panel.messageText, rootSize.x).Ref());
  platform::SceneObject& aim = MakePopup(scene, root, "AimPopup", panel.aimText, rootSize.x);
  aim.SetActive(false);
  panel.aimPopup = aim.Ref();

  platform::SceneObject& arrow = scene.CreateObject("Arrow", &root);
  // The arrow and the hand are anchored to the root's lower-left corner, the popups and the button
  // to its centre, so equal coordinates mean different places for them.
  AddRect(arrow, {0, 0}, {0.5f, 0.5f}, {0, 0}, {120, 120});
  AddImage(arrow, "Sprites/UI/icon_hand", false, 0, false).preserveAspect = true;
  arrow.SetActive(false);
  panel.arrow = arrow.Ref();

  platform::SceneObject& hand = scene.CreateObject("Hand", &root);
  // The fingertip is the top-left part of the picture: it sits on the position.
  AddRect(hand, {0, 0}, {0.3f, 0.85f}, {0, 0}, {kHandSize, kHandSize});
  AddImage(hand, "Sprites/UI/icon_hand", false, 0, false).preserveAspect = true;
  hand.SetActive(false);
  panel.hand = hand.Ref();

  platform::SceneObject& button = scene.CreateObject("Button", &root);
  AddRect(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {440, 150});
  AddImage(button, "Sprites/UI/button_green", true, 60, true);
  auto& click = button.AddComponent<platform::Button>();
  // The listener holds a checked reference instead of the panel itself, so a click arriving after
  // the panel is gone does nothing.
  click.onClick.AddListener([ref = platform::ComponentRef<TutorialPanel>(&panel)] {
    if (TutorialPanel* p = ref.Get()) p->ButtonClick();
  });
  platform::SceneObject& label = scene.CreateObject("Label", &button);
  Stretch(label);
  panel.buttonLabel = platform::ComponentRef<platform::Text>(&AddText(label, 52, true, platform::Color::White()));
  panel.buttonLabel->outline = true;
  button.SetActive(false);
  panel.button = button.Ref();

  // The new panel has no holes of its own yet; this fills in those that an earlier panel left in
  // the shared texture.
  panel.ClearHighlights();
  return panel;
}

float TutorialPanel::CanvasScale() const {
  // Without a scaler one canvas unit counts as one pixel.
  const auto* scaler = Object().GetComponent<platform::CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(platform::Engine::Current().screenSize) : 1.0f;
}

void TutorialPanel::Update() {
  platform::Engine& engine = platform::Engine::Current();
  if (engine.input.GetPointerDown()) {
    const Vector2 p = engine.input.PointerPosition();
    platform::Graphic* top = engine.ui.Raycast(p);
    // The press counts as caught when the topmost element is this panel or one of its descendants,
    // which includes the cards and the button as well as the dim layer. Hitting nothing counts as
    // not caught.
    HandlePress(p, top != nullptr && (&top->Object() == &Object() || top->Object().IsChildOf(&Object())));
  }
  platform::SceneObject* h = hand.Get();
  if (!h || !h->ActiveSelf()) return;
  // Unscaled time keeps the hand moving while a step slows or stops the game through its time
  // scale.
  handClock += engine.clock.UnscaledDeltaTime();
  auto* rt = platform::RectTransform::Of(*h);
  if (!rt) return;
  Vector2 at{handPosition.x, handPosition.y};
  float scale = 1.0f;
  if (handTrigger == "tap") {
    // Half a sine wave per tap: the hand shrinks to 0.85 of its size at 0.45 seconds and is back
    // to full size at 0.9.
    const float phase = std::fmod(handClock, kTapPeriod) / kTapPeriod;
    scale = 1.0f - 0.15f * std::sin(phase * 3.14159265f);
  } else if (handTrigger == "drag") {
    // At 0.56 seconds the phase is 0.35 and the hand is halfway, 105 units out; it reaches 210 at
    // 1.12 seconds and waits there until 1.6.
    const float phase = std::fmod(handClock, kDragPeriod) / kDragPeriod;
    // Out in the first 70 %, a short pause, then back at once.
    at.x += DragDistance * std::min(1.0f, phase / 0.7f);
  }
  // The place is worked out from handPosition each frame rather than added to the last one, so it
  // cannot drift, and switching trigger leaves no old offset or scale behind.
  rt->anchoredPosition = at;
  h->SetLocalScale({scale, scale, 1.0f});
}

bool TutorialPanel::IsHighlighted(float x, float y) const {
  for (const DataRect& r : highlightRectLocal) {
    if (x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height) return true;
  }
  return false;
}

bool TutorialPanel::IsInsideHighlight(Vector2 p) const {
  const float scale = CanvasScale();
  // Written as a negation so that NaN is refused along with zero and negative scales, before the
  // divisions below.
  if (!(scale > 0.0f)) return false;
  const Vector2 screen = platform::Engine::Current().screenSize;
  // Screen y runs down and highlight y runs up, hence the flip. On a screen 2000 pixels high at
  // scale 0.5, the point (200, 1500) becomes (400, 1000) in canvas units.
  const float x = p.x / scale, y = (screen.y - p.y) / scale;
  for (const DataRect& r : highlightRectLocal) {
    // The left and lower edges belong to the hole, the right and upper ones do not, so a point on
    // the border of two adjoining holes falls in just one.
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  }
  return false;
}

void TutorialPanel::HandlePress(Vector2 p, bool caughtByPanel) {
  if (!IsInsideHighlight(p) && !ignoreWeirdLoop) {
    OnClickOther.Invoke();
    return;
  }
  platform::Engine& engine = platform::Engine::Current();
  // Only the first element under the panel counts, and a button on it or above it.
  platform::Button* target = nullptr;
  // The search starts beneath this panel, because the panel's own dim layer may be the topmost
  // element at that point.
  if (platform::Graphic* under = engine.ui.RaycastBelow(p, Object())) {
    for (platform::SceneObject* o = &under->Object(); o && !target; o = o->Parent()) {
      // The button is looked for before the canvas test, so a button on the canvas object itself
      // still counts. Stopping at the canvas keeps a button further up the tree from being taken
      // as the target.
      target = o->GetComponent<platform::Button>();
      if (o->GetComponent<platform::Canvas>()) break;
    }
  }
  if (target) {
    OnClickHighlight.Invoke();
    // A press that went through a hole already reaches the button by the normal path, and clicking
    // here too would fire it twice. A button that is not interactable still raises
    // OnClickHighlight but gets no click.
    if (caughtByPanel && target->IsInteractable()) target->Click();
  }
  OnFingerDown.Invoke();
}

std::vector<DataRect> TutorialPanel::HolesOnScreen() const {
  std::vector<DataRect> out;
  const float scale = CanvasScale();
  const Vector2 screen = platform::Engine::Current().screenSize;
  for (const DataRect& r : highlightRectLocal) {
    // Turns a lower-left origin into a top-left one: with scale 0.5 and screen height 2000, a hole
    // at y = 100 of height 50 gets its top at 1925 and a height of 25.
    out.push_back({r.x * scale, screen.y - (r.y + r.height) * scale, r.width * scale, r.height * scale});
  }
  return out;
}

void TutorialPanel::SetText(const std::string& text) {
  // Kept apart from the labels so that SetAimShootPopUpActive can tell whether the normal card has
  // anything to show.
  message = text;
  if (messageText) messageText->text = text;
  // Both cards get the text, so switching between them needs no second SetText. The aim card wins
  // while it is active.
  if (aimText) aimText->text = text;
  // An empty message shows no card.
  if (popup) popup->SetActive(!text.empty() && !(aimPopup && aimPopup->ActiveSelf()));
}

void TutorialPanel::SetPopupPosition(DovraVector2 position) {
  // Both cards move together, so a later switch between them keeps the place.
  for (platform::SceneObject* card : {popup.Get(), aimPopup.Get()}) {
    if (auto* rt = card ? platform::RectTransform::Of(*card) : nullptr) rt->anchoredPosition = {position.x, position.y};
  }
}

void TutorialPanel::SetAimShootPopUpActive(bool isActive) {
  if (aimPopup) aimPopup->SetActive(isActive);
  if (popup) popup->SetActive(!isActive && !message.empty());
}

void TutorialPanel::SetHighlight(const DataRect& rect) {
  auto& shared = SharedDim();
  const int w = static_cast<int>(rootSize.x), h = static_cast<int>(rootSize.y);
  // A new texture starts without holes. Since rootSize stays fixed after Create, later highlights
  // of the same panel normally add to the same texture.
  if (!shared || shared->Width() != w || shared->Height() != h) shared = std::make_unique<TutorialDimTexture>(w, h);
  highlightRectLocal.push_back(rect);
  shared->SetHighlight(rect, *TutorialDimTexture::DefaultCorner());
  if (TutorialDimImage* image = dimImage.Get()) {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->path = "TutorialDim";
    sprite->pixelWidth = w;
    sprite->pixelHeight = h;
    // The sprite is new but its pixels are the shared picture, so earlier holes of this panel
    // remain visible with the new one.
    sprite->pixels = shared->Picture();
    image->sprite = sprite;
    // The picture already carries the dimming as alpha 102 of 255; keeping the plain layer's 0.4
    // here would multiply the two down to about 0.16.
    image->color = {0, 0, 0, 1};
  }
}

void TutorialPanel::ClearHighlights() {
  if (auto& shared = SharedDim()) shared->ClearHighlights();
  highlightRectLocal.clear();
  if (TutorialDimImage* image = dimImage.Get()) {
    image->sprite = nullptr;
    // With no picture the colour alone must dim, and 0.4 matches what the texture shows outside
    // its holes.
    image->color = {0, 0, 0, 0.4f};
  }
}

void TutorialPanel::SetAnimationActive(bool isActive) {
  if (hand) hand->SetActive(isActive);
  // Restarting the clock makes the next animation begin at its first phase, not in the middle of a
  // tap or drag.
  handClock = 0.0f;
}

void TutorialPanel::SetAnimationTrigger(const std::string& trigger) {
  handTrigger = trigger;
  handClock = 0.0f;
}

void TutorialPanel::SetAnimationPosition(DovraVector2 position) {
  handPosition = position;
  // Applied at once because Update places the hand only while it is active; a hidden hand would
  // otherwise first appear at its old place.
  if (auto* rt = hand ? platform::RectTransform::Of(*hand) : nullptr) rt->anchoredPosition = {position.x, position.y};
}

void TutorialPanel::SetArrowActive(bool isActive) {
  if (arrow) arrow->SetActive(isActive);
}

void TutorialPanel::SetArrowPosition(DovraVector2 position, float rotation) {
  platform::SceneObject* a = arrow.Get();
  if (!a) return;
  if (auto* rt = platform::RectTransform::Of(*a)) rt->anchoredPosition = {position.x, position.y};
  // Turns the arrow about the axis facing the viewer, replacing the previous rotation instead of
  // adding to it.
  a->SetLocalRotation(platform::Quaternion::Euler(0.0f, 0.0f, rotation));
}

void TutorialPanel::SetButtonText(const std::string& buttonText) {
  if (buttonLabel) buttonLabel->text = buttonText;
}

void TutorialPanel::SetButtonSizeAndPosition(const DataRect& rect) {
  if (auto* rt = button ? platform::RectTransform::Of(*button) : nullptr) {
    // Here x and y place the button's centre relative to the root's centre, unlike highlight
    // rectangles, whose x and y are a lower-left corner.
    rt->anchoredPosition = {rect.x, rect.y};
    rt->sizeDelta = {rect.width, rect.height};
  }
}

void TutorialPanel::SetButtonState(bool state) {
  if (button) button->SetActive(state);
}

// A button whose object no longer exists is reported as not shown.
bool TutorialPanel::ButtonShown() const { return button && button->ActiveSelf(); }
bool TutorialPanel::HandShown() const { return hand && hand->ActiveSelf(); }
