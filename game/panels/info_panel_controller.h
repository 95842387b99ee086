#pragma once
// InfoPanelController: the short-message panel every part of the game uses ("SORRY!", "LEVEL UP!",
// …). A caller publishes the title, text and picture state and pushes "info_panel" — or lets Show
// do both. The panel keeps at most one pending close handler: closing the panel runs it once and
// forgets it; a handler replaced before the close never runs. Show always replaces the pending
// handler (with none when it is given none), so a message never closes with a handler left over
// from the message before it.
//
// One instance at a time: Create makes it (replacing any earlier one) and Instance returns it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/i_ui_controller.h"

class GameDataContext;
class IPanelViews;

class InfoPanelController final : public IUIController {
 public:
  using CloseEventHandler = std::function<void()>;
  static constexpr std::string_view ViewId = "info_panel";

  // The messages of the game: title, text and picture state.
  struct Message {
    std::string_view title;
    std::string_view text;
    std::string_view picture;
  };
  static constexpr Message NotEnoughSpace{"SORRY!", "NOT ENOUGH SPACE!", "off"};
  static constexpr Message NotEnoughGold{"SORRY!", "NOT ENOUGH GOLD!", "off"};
  static constexpr Message GiftReceived{"SUCCESS!", "You just received your free\ngift box. Come back\nlater for another!",
                                        "onGift"};
  static constexpr Message LevelUp{"LEVEL UP!", "MORE SPACE HAS\nBEEN UNLOCKED", "off"};
  static constexpr Message NewArea{"NEW AREA", "SQUISHY EGGS\nUNLOCKED!", "onSunset"};

  // Both must outlive the instance.
  static InfoPanelController& Create(IPanelViews& views, GameDataContext& context);
  // The instance Create made; null before (and after Destroy).
  static InfoPanelController* Instance();
  static void Destroy();

  InfoPanelController(IPanelViews& views, GameDataContext& context);
  ~InfoPanelController() override;

  void OnViewAppear() override {}
  void OnViewDisappear() override {}

  // Replaces the pending close handler; an empty one clears it.
  void AddCloseEventHandler(CloseEventHandler handler);
  bool HasPendingCloseHandler() const { return static_cast<bool>(_closeButtonEventHandler); }
  // Closes the view, then runs the pending handler once and clears it.
  void OnPanelClose();

  // Publishes the message, replaces the pending handler and pushes the panel. Shown again while it
  // is open, the visible texts change at once and the panel is not stacked twice.
  void Show(const Message& message, CloseEventHandler onClose = {});
  void Show(std::string_view title, std::string_view text, std::string_view picture, CloseEventHandler onClose = {});

 private:
  IPanelViews& views;
  GameDataContext& context;
  CloseEventHandler _closeButtonEventHandler;

  static inline std::unique_ptr<InfoPanelController> instance;
};
