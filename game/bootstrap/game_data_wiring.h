#pragma once
// Connects the game's binding context and the data provider in both directions: the provider
// publishes balances and levels through the context, and the context reads the rules it shows
// (levels, prices, purchase conditions, the live record) from the provider.

#include <functional>
#include <memory>

#include "game/data/data_provider.h"
#include "game/data/stackable_service.h"
#include "game/ui/game_data_context.h"

// Fills the context's sources from the provider and the boost timers. `activeWorld` answers which
// world is displayed.
void ConnectGameDataSources(GameDataContext& context, DataProvider& provider, StackableService& boosts,
                            std::function<WorldType()> activeWorld);

// What the provider publishes to, forwarding to the context.
std::shared_ptr<IGameDataContext> MakeGameDataPublisher(GameDataContext& context);
