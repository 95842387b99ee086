#pragma once
// GameComponentIds: the slot numbers of the "Game" entity pool, with the slot names in the same
// order (componentNames) and the component class of each slot (componentTypes). The numbers are
// part of the pool's layout: never renumber.

#include <array>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// Marks the one entity pool of the game, named "Game".
struct GameAttribute {
  static constexpr std::string_view Name = "Game";
};

struct GameComponentIds {
  static constexpr int Animator = 0;
  static constexpr int Building = 1;
  static constexpr int Crate = 2;
  static constexpr int Experience = 3;
  static constexpr int FrozenHouse = 4;
  static constexpr int Grid = 5;
  static constexpr int MysteryBox = 6;
  static constexpr int PartyHouse = 7;
  static constexpr int Shake = 8;
  static constexpr int SoftCurrencyGenerator = 9;
  static constexpr int View = 10;
  static constexpr int World = 11;

  static constexpr int TotalComponents = 12;

  static constexpr std::array<std::string_view, TotalComponents> componentNames{
      "Animator", "Building", "Crate",  "Experience", "FrozenHouse",           "Grid",
      "MysteryBox", "PartyHouse", "Shake", "SoftCurrencyGenerator", "View", "World"};

  // Index = component id.
  static const std::array<std::type_index, TotalComponents>& componentTypes();
  // componentNames as strings, in the form the entity pool takes its slot names.
  static std::vector<std::string> ComponentNameList();
};
