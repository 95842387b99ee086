#pragma once
// The public fields of the records the game publishes field by field (the shop's buildings under
// "shop.building_item.<i>", the gift box under "mysteryBox"), in declaration order, for
// Context::LoadObjectIntoContext.
//
// Field values: texts as texts, except that an empty text counts as null and is skipped (the
// records store "no text" as empty, and write it back as JSON null); numbers as whole numbers or
// floats as declared; enumerations as enumerator records shown by name ("Residential"); grid
// vectors as records.

#include <vector>

#include "framework/binding/context_field.h"
#include "game/data/building_data.h"
#include "game/data/mystery_box_data.h"

std::vector<ContextField> ContextFieldsOf(const BuildingVO& building);
std::vector<ContextField> ContextFieldsOf(const MysteryBoxData& box);
