/*
 * Fills in the two prestige result panels at the moment they appear, from the first world's
 * record. Both controllers publish to the same badge and text keys, so each must write all of them
 * on every appearance or it would show what the other left there. The accept panel only reads the
 * record, while the info panel also changes and saves it.
 */
#include "game/panels/prestige_result_controllers.h"

#include <string>

#include "game/data/data_provider.h"
#include "game/ui/i_panel_views.h"
#include "game/rules/prestige_rules.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"

namespace {
// Fills "{0}" / "{0:0.00}" / "{1:0.00}" of the panel texts, which keep the composite-format
// placeholders as written.
std::string Fill(std::string_view pattern, std::string_view first, std::string_view second = {}) {
  // Works on a copy of the pattern. With "5.00" and "10.00", the end of Boosted becomes "5.00% ->
  // 10.00%". When no second value is given, a "{1:0.00}" would be replaced by nothing.
  std::string out(pattern);
  auto replace = [&out](std::string_view token, std::string_view with) {
    // The search goes on behind the inserted text, so a value that itself contained the token
    // could not be replaced again without end.
    for (std::size_t at = out.find(token); at != std::string::npos; at = out.find(token, at + with.size())) {
      out.replace(at, token.size(), with);
    }
  };
  replace("{0:0.00}", first);
  // "{0}" cannot match inside "{0:0.00}", because a colon follows the zero there; the order of
  // these replacements does not matter for the patterns used.
  replace("{0}", first);
  replace("{1:0.00}", second);
  return out;
}
}  // namespace

PrestigeAcceptController::PrestigeAcceptController(IPanelViews& views_, GameDataContext& context_,
                                                   DataProvider& dataProvider_)
    : views(views_), context(context_), dataProvider(dataProvider_) {
  views.Register(*this, ViewId);
}

void PrestigeAcceptController::OnViewAppear() {
  const PlayerNewWorldData& first = dataProvider.GetPlayerData().WorldData(WorldType::First);
  const std::string state = std::to_string(first.PrestigeState());
  context.SetValue(GameDataKeys::UI_POPUP_PRESTIGE_BADGE_ID_INFO, first.PrestigeState());
  context.SetValue(GameDataKeys::UI_POPUP_PRESTIGE_INFOTEXT_ACCEPT, Fill(Earned, state));
  context.SetValue(GameDataKeys::UI_POPUP_PRESTIGE_INFOTEXT_ACCEPT_2,
                   Fill(Boosted, prestige_rules::FormatPercent(first.OldPrestigeBonus()),
                        prestige_rules::FormatPercent(first.PrestigeBonus())));
}

void PrestigeAcceptController::OnClose() { views.Close(ViewId, true); }

PrestigeInfoController::PrestigeInfoController(IPanelViews& views_, GameDataContext& context_,
                                               DataProvider& dataProvider_)
    : views(views_), context(context_), dataProvider(dataProvider_) {
  views.Register(*this, ViewId);
}

void PrestigeInfoController::OnViewAppear() {
  // Taken as a mutable reference, unlike in the accept panel, because the hint counter is written
  // below.
  PlayerData& record = dataProvider.GetPlayerData();
  const PlayerNewWorldData& first = record.WorldData(WorldType::First);
  context.SetValue(GameDataKeys::UI_POPUP_PRESTIGE_BADGE_ID_INFO, first.PrestigeState());
  context.SetValue(GameDataKeys::UI_POPUP_PRESTIGE_INFOTEXT_ACCEPT, Fill(Held, std::to_string(first.PrestigeState())));
  context.SetValue(GameDataKeys::UI_POPUP_PRESTIGE_INFOTEXT_ACCEPT_2,
                   Fill(Boost, prestige_rules::FormatPercent(first.PrestigeBonus())));
  record.SetPrestigeTutorial(record.PrestigeTutorial() + 1);
  context.UpdatePrestigeBadgeButtonAnimation(false);
  // Saved last, so the stored record includes the count of this opening.
  dataProvider.PersistPlayerData();
}

void PrestigeInfoController::OnClose() { views.Close(ViewId); }
