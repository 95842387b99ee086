/*
 * Supplies the Game pool's slot tables in the forms other code asks for: a type index per slot,
 * and the slot names copied into owned strings.
 */
#include "game/entities/game_component_ids.h"

#include "game/entities/animator_component.h"
#include "game/entities/building_component.h"
#include "game/entities/crate_component.h"
#include "game/entities/experience_component.h"
#include "game/entities/frozen_house_component.h"
#include "game/entities/grid_component.h"
#include "game/entities/mystery_box_component.h"
#include "game/entities/party_house_component.h"
#include "game/entities/shake_component.h"
#include "game/entities/soft_currency_generator.h"
#include "game/entities/view_component.h"
#include "game/entities/world_component.h"

// Entry order must follow the id constants: Grid is 5, so GridComponent is the sixth entry. A
// missing or extra entry fails to compile, because std::type_index has no default constructor, but
// two swapped entries compile and pair both slots with the wrong class.
const std::array<std::type_index, GameComponentIds::TotalComponents>& GameComponentIds::componentTypes() {
  // "::SoftCurrencyGenerator": inside this class the name alone is the id constant.
  static const std::array<std::type_index, TotalComponents> types{
      typeid(AnimatorComponent),  typeid(BuildingComponent),   typeid(CrateComponent),
      typeid(ExperienceComponent), typeid(FrozenHouseComponent), typeid(GridComponent),
      typeid(MysteryBoxComponent), typeid(PartyHouseComponent), typeid(ShakeComponent),
      typeid(::SoftCurrencyGenerator), typeid(ViewComponent),     typeid(WorldComponent)};
  return types;
}

std::vector<std::string> GameComponentIds::ComponentNameList() {
  return {componentNames.begin(), componentNames.end()};
}
