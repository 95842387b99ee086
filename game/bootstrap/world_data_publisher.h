#pragma once
// What the worlds and their grids publish, forwarded to the game's binding context.

#include <memory>

#include "game/ui/game_data_context.h"
#include "game/worlds/i_world_data_context.h"

std::unique_ptr<IWorldDataContext> MakeWorldDataPublisher(GameDataContext& context);
