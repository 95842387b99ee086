/*
 * Passes what a world publishes on to the binding context, so that a world depends on the
 * IWorldDataContext interface alone. The adapter keeps no values of its own: each call is
 * forwarded before it returns.
 */
#include "game/bootstrap/world_data_publisher.h"

#include "game/ui/game_data_keys.h"

namespace {

class WorldDataPublisher : public IWorldDataContext {
 public:
  explicit WorldDataPublisher(GameDataContext& context) : context_(context) {}
  void SetInfoPopup(std::string title, std::string description, std::string imageState) override {
    context_.SetInfoPopup(std::move(title), std::move(description), std::move(imageState));
  }
  void UpdateGreenlandWorldButtons(bool value) override { context_.UpdateGreenlandWorldButtons(value); }
  void UpdateSunsetWorldButtons(bool value) override { context_.UpdateSunsetWorldButtons(value); }
  void UpdateSunsetButtonAnimation(bool value) override { context_.UpdateSunsetButtonAnimation(value); }
  // Written directly under its key, unlike the others, which go through a named method of the
  // context.
  void SetPrestigeButtonVisible(bool value) override { context_.SetValue("ui.button.world.prestige", DataValue(value)); }

 private:
  // Not owned: the context must outlive the publisher.
  GameDataContext& context_;
};

}  // namespace

std::unique_ptr<IWorldDataContext> MakeWorldDataPublisher(GameDataContext& context) {
  return std::make_unique<WorldDataPublisher>(context);
}
