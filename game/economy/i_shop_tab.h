#pragma once
// IShopTab: the building family whose items the shop lists now, so a refresh of prices and states
// updates the list that is shown. ResidentialShopTab stands in until the shop exists: the houses,
// the tab the shop opens on.

#include "game/grid/building_type.h"

class IShopTab {
 public:
  virtual ~IShopTab() = default;

  virtual BuildingType ShownTab() const = 0;
};

class ResidentialShopTab final : public IShopTab {
 public:
  BuildingType ShownTab() const override { return BuildingType::Residential; }
};
